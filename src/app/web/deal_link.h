#pragma once
// Deals by link: the page's address carries the deal's number ("#deal=158"), so a player
// can send a friend the same game. A number from 1 to kMaxDeal; anything else in the
// address is ignored and a new deal is chosen.

#include <cstdint>
#include <optional>
#include <string>

#include "core/contains.h"

constexpr uint64_t kMaxDeal = Contains::MaxDeal;

// The deal named by an address fragment ("#deal=158", "deal=158&x=1"); none when it names
// none or a number out of range.
std::optional<uint64_t> DealFromFragment(const std::string& fragment);
// The fragment that names a deal.
std::string FragmentForDeal(uint64_t deal);
