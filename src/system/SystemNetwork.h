#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "adjust/Network.h"
#include "system/TraverseSystem.h"

namespace vemra::tsys {

// A system of traverses as a network for the rigorous adjustment: its
// control points first (fixed, in the order of `control`), then its new
// points (free, in the order of `newPoints`); per traverse, in the order of
// "Thsys.txt", the left angle at each station between its neighbours in the
// sheet (the orientation points at the two ends included) and the length of
// each leg. The free points start where BuildSystemNetwork carries them.
struct SystemNetwork {
    adjust::Network network;
    // Where each traverse's observations lie in the network's lists: its
    // angles from firstAngle on (one per station), its lengths from
    // firstLength on (one per leg).
    struct Span {
        std::size_t firstAngle = 0;
        std::size_t firstLength = 0;
    };
    std::vector<Span> traverses;
};

// Why a system gives no network.
struct SystemNetworkFailure {
    enum class Kind {
        Malformed,     // a traverse whose names, angles and lengths do not match
        UnknownPoint,  // a name neither a control point nor a new point
        Undetermined,  // a new point no traverse carries coordinates to
    };
    Kind kind = Kind::Malformed;
    std::string sheet;  // the traverse's sheet (Malformed, UnknownPoint)
    std::string point;  // the name (UnknownPoint, Undetermined)
};

// The network of the system, with approximate coordinates for every new
// point: each traverse is run from an end whose station and orientation
// point have coordinates (the control points, then whatever earlier
// traverses gave), through its angles and legs; a traverse that arrives at
// a station already known has its misclosure spread over its new points in
// proportion to the length run. Traverses are taken again until every new
// point has coordinates; a new point that none reaches (a junction every
// traverse of which ends in an unknown orientation, an orientation point
// that no traverse passes) is refused.
std::variant<SystemNetwork, SystemNetworkFailure> BuildSystemNetwork(const TraverseSystem& system);

}  // namespace vemra::tsys
