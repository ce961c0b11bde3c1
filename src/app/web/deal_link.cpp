/*
 * Turns a deal's number into an address fragment and back. Parsing walks the parts between '&',
 * and the first "deal=" part decides: a bad number there gives none, even if a good one follows.
 */
#include "app/web/deal_link.h"

#include <cctype>

std::optional<uint64_t> DealFromFragment(const std::string& fragment) {
    std::string text = fragment;
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (part.rfind("deal=", 0) == 0) {
            const std::string digits = part.substr(5);
            // Nine digits fit uint64_t with room to spare, so the sum below cannot overflow.
            // Leading zeros count too: "0000000158" is refused.
            if (digits.empty() || digits.size() > 9) return std::nullopt;
            uint64_t value = 0;
            for (char c : digits) {
                if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
                value = value * 10 + static_cast<uint64_t>(c - '0');
            }
            if (value < 1 || value > kMaxDeal) return std::nullopt;
            return value;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string FragmentForDeal(uint64_t deal) { return "#deal=" + std::to_string(deal); }
