#pragma once
#include <string>
#include <string_view>

#include "engine/scene/System.h"

namespace engine {
class Host;
}

namespace Sim {

// The device's browser as the game reaches it. The frontend adds one to the host and hands
// the address to the platform's own "open this URL" call, never to a shell; tests add one
// that records. A host without one opens nothing.
class UrlOpener : public engine::System {
public:
    // Receives only addresses that passed IsAllowed.
    virtual void Show(const std::string& url) = 0;

    // Asks the host's opener to show url. Anything but a plain https address is refused with
    // one log line; returns whether the address was handed on.
    static bool Open(engine::Host& host, std::string_view url);
    // An absolute https address with a host name, made only of the characters a URL may hold
    // unquoted: no spaces, quotes, control characters or backslashes.
    static bool IsAllowed(std::string_view url);
};

}  // namespace Sim
