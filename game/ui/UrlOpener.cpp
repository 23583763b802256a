#include "game/ui/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Host.h"

namespace Sim {

namespace {
constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxLength = 2048;

bool IsHostChar(char c) { return std::isalnum((unsigned char)c) || c == '.' || c == '-' || c == ':'; }

// Unreserved and reserved characters of RFC 3986, and '%' for escapes.
bool IsUrlChar(char c) {
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum((unsigned char)c) || kAllowed.find(c) != std::string_view::npos;
}
// The refused text goes to the log cut short and with control characters masked, so a
// hostile address cannot forge log lines.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (!std::isprint((unsigned char)c)) c = '?';
    return out;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.size() > kMaxLength || !url.starts_with(kScheme)) return false;
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':') return false;
    if (!std::all_of(host.begin(), host.end(), IsHostChar)) return false;
    const std::string_view tail = rest.substr(hostEnd);
    return std::all_of(tail.begin(), tail.end(), IsUrlChar);
}

bool UrlOpener::Open(engine::Host& host, std::string_view url) {
    if (!IsAllowed(url)) {
        host.GetLog().Line("Refused to open \"" + Printable(url) + "\": not a plain https address");
        return false;
    }
    UrlOpener* opener = host.FindSystem<UrlOpener>();
    if (!opener) return false;
    opener->Show(std::string(url));
    return true;
}

}  // namespace Sim
