#pragma once
// The rules a table must keep whatever the player does: every card in exactly one place,
// foundations built by suit from the ace, face-down cards only under face-up ones, the
// face-up part of a tableau pile a descending run in alternating colours, the stock face
// down and the waste face up, board states that match the pile, score and moves within
// their range, and the face-down list holding exactly the face-down cards.

#include <string>
#include <vector>

struct InvariantOptions {
    int expectedCards = 52;     // cards the table must hold (an arranged test table holds fewer)
    bool checkRuns = true;      // the face-up part of each tableau pile is a valid run
    bool checkNodes = true;     // a resting card hangs under its pile's anchor
};

// Every violated rule, one line each; empty when the table is sound.
std::vector<std::string> CheckTableInvariants(const InvariantOptions& options = {});
