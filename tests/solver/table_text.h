#pragma once
// Tables for the solver's tests written as text: "7S", "#KH #JC TC" (bottom first, '#'
// for a face-down card), "KD 8C" (a stock or waste, bottom first).

#include <string>
#include <vector>

#include "solver/table.h"

namespace testing_tables {

solver::Card CardNamed(const std::string& name);
solver::Pile PileOf(const std::string& text);
std::vector<solver::Card> CardsOf(const std::string& text);

}  // namespace testing_tables
