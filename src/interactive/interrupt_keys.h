// SPDX-License-Identifier: MIT
// Ctrl-C at the line editor, without a race.
//
// SIGINT only sets a flag. While a line is read it is held back, and let
// through only while the editor waits for a key, in the same call that
// waits (ppoll): a Ctrl-C that comes while the editor draws is then taken
// as soon as it waits again, instead of after the next key, as it would be
// if the signal had to interrupt a read that had not begun.
#pragma once

#include <csignal>  // sigset_t, struct sigaction

namespace blocklang {

/// Sends SIGINT to the flag while it lives, and puts the previous handling
/// back when it goes.
class InterruptCatcher {
public:
    InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;
    ~InterruptCatcher();

private:
    struct sigaction previous {};
};

/// Holds SIGINT back while it lives, except inside readKeyByte's wait.
class InterruptsHeld {
public:
    InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    ~InterruptsHeld();

private:
    sigset_t previous{};
};

/// True when a Ctrl-C came since the last call, which forgets it.
[[nodiscard]] bool takeInterrupt();

/// The next byte typed on standard input, for the line editor's key
/// reader: 1 with byte set, 0 at the end of the input, -1 when Ctrl-C came
/// or a read failed.
int readKeyByte(char& byte);

}  // namespace blocklang
