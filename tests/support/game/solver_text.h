#pragma once
// A solver table as one line of text, for comparing two tables in a test's message:
// "#5C TH | ... | 2 0 0 0 | stock 3D 4D | waste 9C | draw 1" ("#": face down).

#include <string>

#include "solver/table.h"

std::string DescribeTable(const solver::Table& table);
