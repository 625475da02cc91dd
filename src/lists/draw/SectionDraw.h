// The section pictures of the list editor, painted with QPainter from the
// drawing values of SectionPics.h onto any paint device (the picture boxes
// of the editor, or an image in the tests). Bars are placed by counting
// rules, not to scale; a bar count of 0 draws no bars.
#pragma once

#include <cstdint>

#include "lists/SectionPics.h"

class QPaintDevice;

namespace vorb {

// The footing plan (pbPic2) and section (pbPic3).
void DrawFootingPlan(QPaintDevice& box, const FootingPicValues& v);
void DrawFootingSection(QPaintDevice& box, const FootingPicValues& v);

// The column section: the foot (pbPic2) counts nFoot, the head (pbPic3)
// nHead, both count nA and nB.
enum class ColumnEnd { Foot, Head };
void DrawColumnSection(QPaintDevice& box, const ColumnPicValues& v, ColumnEnd end);

// The girder section at position 0 (A, pbPic1), 1 (B, pbPic2), 2 (C, pbPic3).
void DrawGirderSection(QPaintDevice& box, const GirderPicValues& v, int32_t position);

}  // namespace vorb
