/*
 * Builds the pip positions of a number card from two shared groups, the four corners and the
 * middle pair of the side columns, plus extra spots for some ranks, then derives the turned flag
 * from the height alone.
 */
#include "content/art/pip_layout.h"

namespace art {

std::vector<PipSpot> PipSpots(int rank) {
    struct Spot {
        float u, v;
    };
    std::vector<Spot> s;
    const auto corners = [&s] { s.insert(s.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}); };
    const auto sides = [&s] { s.insert(s.end(), {{0, 0.5f}, {1, 0.5f}}); };
    switch (rank) {
        case 2: s = {{0.5f, 0}, {0.5f, 1}}; break;
        case 3: s = {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}}; break;
        case 4: corners(); break;
        case 5: corners(); s.push_back({0.5f, 0.5f}); break;
        case 6: corners(); sides(); break;
        case 7: corners(); sides(); s.push_back({0.5f, 0.25f}); break;
        case 8: corners(); sides(); s.insert(s.end(), {{0.5f, 0.25f}, {0.5f, 0.75f}}); break;
        case 9:
            corners();
            s.insert(s.end(), {{0, 1 / 3.0f}, {1, 1 / 3.0f}, {0, 2 / 3.0f}, {1, 2 / 3.0f}, {0.5f, 0.5f}});
            break;
        case 10:
            corners();
            s.insert(s.end(), {{0, 1 / 3.0f}, {1, 1 / 3.0f}, {0, 2 / 3.0f}, {1, 2 / 3.0f}, {0.5f, 1 / 6.0f},
                               {0.5f, 5 / 6.0f}});
            break;
        default: break;
    }
    std::vector<PipSpot> out;
    out.reserve(s.size());
    // Strictly greater, so pips on the centre line stay upright: the 7 turns only its bottom two,
    // the 10 turns five.
    for (const Spot& p : s) out.push_back({p.u, p.v, p.v > 0.5f});
    return out;
}

}  // namespace art
