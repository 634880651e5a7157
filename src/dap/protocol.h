// SPDX-License-Identifier: MIT
// The shapes of the debug adapter protocol's messages, in one place: every
// request handler builds its answer with these, and only these number the
// messages. Strings of the program's bytes may not be UTF-8; they leave as
// JSON with each ill-formed part replaced, as a client decodes them anyway.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace blocklang {

using Json = nlohmann::json;

/// Numbers the messages sent, from 1.
class MessageNumbers {
public:
    [[nodiscard]] std::int64_t next() { return ++last; }

private:
    std::int64_t last = 0;
};

/// A successful response to request, with body (null for none).
[[nodiscard]] Json responseTo(const Json& request, Json body, MessageNumbers& numbers);

/// A failed response to request, message saying why.
[[nodiscard]] Json errorTo(const Json& request, std::string_view message, MessageNumbers& numbers);

/// An event of the kind, with body (null for none).
[[nodiscard]] Json eventOf(std::string_view kind, Json body, MessageNumbers& numbers);

/// The body of message as text to frame.
[[nodiscard]] std::string bodyText(const Json& message);

/// A string member of object, or fallback when it is absent or no string.
[[nodiscard]] std::string stringOf(const Json& object, std::string_view key,
                                   std::string_view fallback = {});

/// An integer member of object, or fallback when it is absent or no integer.
[[nodiscard]] std::int64_t integerOf(const Json& object, std::string_view key,
                                     std::int64_t fallback = 0);

/// A boolean member of object, or false when it is absent or no boolean.
[[nodiscard]] bool flagOf(const Json& object, std::string_view key);

/// object's boolean member key, or fallback when it has none of that type.
[[nodiscard]] bool flagOr(const Json& object, std::string_view key, bool fallback);

}  // namespace blocklang
