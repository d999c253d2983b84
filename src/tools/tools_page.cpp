/*
 * Builds the page: a tab widget whose first tab stacks the shutdown, alarm and tools boxes at
 * fixed places, and whose second holds the system-programs sheet.
 */
#include "tools/tools_page.h"

#include "tools/alarm_box.h"
#include "tools/shutdown_box.h"
#include "tools/system_programs_sheet.h"
#include "tools/tools_box.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

ToolsPage::ToolsPage(Platform& platform, QWidget* parent) : Page(parent) {
    setObjectName(u"TabSheet8"_s);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl5"_s);
    pages->setGeometry(2, 0, 180, 364);

    auto* tools = new QWidget;
    tools->setObjectName(u"TabSheet19"_s);
    shutdown_ = new ShutdownBox(platform, tools);
    shutdown_->setGeometry(2, 2, 170, 146);
    (new AlarmBox(platform, tools))->setGeometry(2, 150, 170, 94);
    new ToolsBox(platform, tools);
    pages->addTab(tools, u"辅助工具"_s);

    // The search path is read from the environment once, when the page is built.
    pages->addTab(new SystemProgramsSheet(platform.shell, programSearchPath()), u"系统辅助"_s);
}

// Only the shutdown box is refreshed on entry; it is the one child the page keeps a pointer to.
void ToolsPage::entered() { shutdown_->showPending(); }
