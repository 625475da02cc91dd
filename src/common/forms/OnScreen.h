// Windows that grow while shown (a grid widened for its texts, a panel
// shown) stay on the screen: a window whose frame would stick out after a
// resize is moved back inside the screen's available area.
#pragma once

class QWidget;

namespace vorb {

// From now on, every resize of the window keeps it on its screen.
void KeepOnScreen(QWidget* window);

}  // namespace vorb
