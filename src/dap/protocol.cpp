// SPDX-License-Identifier: MIT
#include "dap/protocol.h"

#include <utility>

namespace blocklang {

// Builds outgoing messages as JSON objects, drawing one number for each from the caller's counter,
// and reads members of incoming ones by type. errorTo starts from responseTo and then overwrites
// the success flag, so a failure uses up one number, not two. The readers test the type before
// they convert, since get would throw on a mismatch; a malformed request thus yields fallbacks
// instead of an exception.
Json responseTo(const Json& request, Json body, MessageNumbers& numbers) {
    Json response = {{"seq", numbers.next()},
                     {"type", "response"},
                     {"request_seq", integerOf(request, "seq")},
                     {"success", true},
                     {"command", stringOf(request, "command")}};
    if (!body.is_null()) {
        response["body"] = std::move(body);
    }
    return response;
}

Json errorTo(const Json& request, std::string_view message, MessageNumbers& numbers) {
    Json response = responseTo(request, nullptr, numbers);
    response["success"] = false;
    response["message"] = message;
    response["body"] = {{"error", {{"id", 1}, {"format", message}, {"showUser", false}}}};
    return response;
}

Json eventOf(std::string_view kind, Json body, MessageNumbers& numbers) {
    Json event = {{"seq", numbers.next()}, {"type", "event"}, {"event", kind}};
    if (!body.is_null()) {
        event["body"] = std::move(body);
    }
    return event;
}

std::string bodyText(const Json& message) {
    // An indent of -1 keeps the text on one line. The library's default error handler is strict
    // and would throw on a byte that is not UTF-8.
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string stringOf(const Json& object, std::string_view key, std::string_view fallback) {
    if (object.is_object()) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string()) {
            return found->get<std::string>();
        }
    }
    return std::string(fallback);
}

std::int64_t integerOf(const Json& object, std::string_view key, std::int64_t fallback) {
    if (object.is_object()) {
        const auto found = object.find(key);
        // A number written as 3.0 is parsed as floating point, so it counts as no integer here and
        // gives the fallback.
        if (found != object.end() && found->is_number_integer()) {
            return found->get<std::int64_t>();
        }
    }
    return fallback;
}

bool flagOf(const Json& object, std::string_view key) {
    return flagOr(object, key, false);
}

bool flagOr(const Json& object, std::string_view key, bool fallback) {
    if (object.is_object()) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_boolean()) {
            return found->get<bool>();
        }
    }
    return fallback;
}

}  // namespace blocklang
