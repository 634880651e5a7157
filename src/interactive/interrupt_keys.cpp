// SPDX-License-Identifier: MIT
#include "interactive/interrupt_keys.h"

#include <poll.h>    // ::ppoll
#include <unistd.h>  // ::read, STDIN_FILENO

#include <cerrno>
#include <csignal>
#include <ctime>  // timespec

namespace blocklang {
namespace {

// All a signal handler may safely do is set a flag.
volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int /*signal*/) {
    interrupted = 1;
}

// Takes a SIGINT that is waiting to be delivered. libedit's own handler
// passes the signal on by raising it again, and that one waits while the
// signal is held back.
bool takePendingInterrupt() {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    const timespec now{};
    return sigtimedwait(&interrupt, nullptr, &now) == SIGINT;
}

// Waits for a key with SIGINT let through; false when Ctrl-C came first.
// Any other signal (a new size, back from the background) is libedit's
// business, and the wait goes on.
bool waitForKey() {
    sigset_t waiting;
    sigprocmask(SIG_SETMASK, nullptr, &waiting);
    sigdelset(&waiting, SIGINT);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (interrupted == 0) {
        if (::ppoll(&input, 1, nullptr, &waiting) >= 0 || errno != EINTR) {
            return true;  // the read says what there is
        }
        if (takePendingInterrupt()) {
            interrupted = 1;
        }
    }
    return false;
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
    struct sigaction catching {};
    catching.sa_handler = noteInterrupt;
    sigemptyset(&catching.sa_mask);
    sigaction(SIGINT, &catching, &previous);
}

InterruptCatcher::~InterruptCatcher() {
    sigaction(SIGINT, &previous, nullptr);
}

InterruptsHeld::InterruptsHeld() {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_BLOCK, &interrupt, &previous);
}

InterruptsHeld::~InterruptsHeld() {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool takeInterrupt() {
    const bool came = interrupted != 0;
    interrupted = 0;
    return came;
}

int readKeyByte(char& byte) {
    for (;;) {
        if (!waitForKey()) {
            return -1;
        }
        const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count > 0 ? 1 : static_cast<int>(count);
    }
}

}  // namespace blocklang
