#pragma once

namespace vemra {

// The two arrangements of the right-hand area. The project data block lies
// under the listing pane Memo3 and the column header Label6; the project
// data layout shortens and lowers Memo3 so that the block's upper rows show
// above it and its lower rows below it.
enum class RightLayout {
    Listing,      // start: Memo3 at full height, the block hidden
    ProjectData,  // the block uncovered for filling in
};

// Where Memo3 and Label6 stand in a layout, in pixels of the client area.
// A front end applies them in this order: Memo3 top, Memo3 height, Label6 top.
struct RightLayoutGeometry {
    int memo3Top;
    int memo3Height;
    int label6Top;
};

constexpr RightLayoutGeometry GeometryOf(RightLayout layout) {
    return layout == RightLayout::Listing ? RightLayoutGeometry{50, 500, 36}
                                          : RightLayoutGeometry{200, 250, 185};
}

}  // namespace vemra
