#pragma once
// The "辅助" page (TabSheet8): timed shutdown, alarm, tools and system programs.

#include "core/ports.h"
#include "ui/page.h"

class ShutdownBox;

class ToolsPage : public Page {
    Q_OBJECT
public:
    ToolsPage(Platform& platform, QWidget* parent);
    // Shows what the system holds of a timed shutdown, as it is now: also a request left
    // by an earlier run. It is read here, where the group is seen, not at start, where
    // connecting to the system bus would delay the first frame.
    void entered() override;

private:
    ShutdownBox* shutdown_;
};
