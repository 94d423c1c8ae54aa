#pragma once

#include "system/TraverseSystem.h"

namespace vemra::test {

// A small system on a 100 m grid, so that every angle is a whole number of
// degrees and every leg 100 m (X north, Y east, offset by 1000, 2000):
//
//   T1.txt: A -> B, P1, P2, J -> P3      (B = (1000, 2000), north to J)
//   T2.txt: P2 -> J, P3, P4, D -> C      (J = (1200, 2100), east, then south)
//   T3.txt: E -> F, P5, J -> P3          (from the north-east into J)
//
// Three traverses meeting at the junction J; the traverse from J is oriented
// at J on P2, the traverses into J on P3. Angles: T1 90, 180, 270, 180; T2
// 180, 270, 180, 180; T3 180, 180, 90 degrees. `blunder` seconds are added
// to the angle at P4.
inline tsys::TraverseSystem GridSystem(double blunder = 0.0) {
    tsys::TraverseSystem s;
    s.traverses = {
        {"T1.txt",
         {"A", "B", "P1", "P2", "J", "P3"},
         {{90, 0, 0}, {180, 0, 0}, {270, 0, 0}, {180, 0, 0}},
         {100.0, 100.0, 100.0}},
        {"T2.txt",
         {"P2", "J", "P3", "P4", "D", "C"},
         {{180, 0, 0}, {270, 0, 0}, {180, 0, blunder}, {180, 0, 0}},
         {100.0, 100.0, 100.0}},
        {"T3.txt",
         {"E", "F", "P5", "J", "P3"},
         {{180, 0, 0}, {180, 0, 0}, {90, 0, 0}},
         {100.0, 100.0}},
    };
    s.control = {{"A", 1000.0, 1900.0, 0.0}, {"B", 1000.0, 2000.0, 0.0},
                 {"D", 1000.0, 2200.0, 0.0}, {"C", 900.0, 2200.0, 0.0},
                 {"E", 1500.0, 2100.0, 0.0}, {"F", 1400.0, 2100.0, 0.0}};
    s.junctions = {"J"};
    s.newPoints = {"P1", "P2", "J", "P3", "P4", "P5"};
    return s;
}

}  // namespace vemra::test
