/*
 * Builds the tools group box: four buttons at fixed places, two per row. Each is captioned with
 * toolName, given an icon from the program's resources and wired to launchTool for its Tool.
 */
#include "tools/tools_box.h"

#include "tools/tool_launchers.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"

#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

ToolsBox::ToolsBox(Platform& platform, QWidget* parent) : QGroupBox(u"辅助Tools"_s, parent) {
    setObjectName(u"FlatGroupBox7"_s);
    setGeometry(2, 246, 170, 84);
    const struct {
        QString name, picture;
        Tool tool;
        QPoint place;
    } buttons[] = {
        {u"SpeedButton167"_s, u"notepad"_s, Tool::Notepad, {4, 20}},
        {u"SpeedButton169"_s, u"calendar"_s, Tool::Calendar, {85, 20}},
        {u"SpeedButton170"_s, u"lock"_s, Tool::ScreenLock, {4, 50}},
        {u"SpeedButton168"_s, u"cleanup"_s, Tool::CleanUp, {85, 50}},
    };
    for (const auto& b : buttons) {
        // An explicit 81×25 size keeps designedText from fitting the button to its text.
        auto* button = designedText<QToolButton>(this, b.name, toolName(b.tool), {b.place, QSize(81, 25)});
        button->setIcon(QIcon(ownPicture(u":/pictures/%1.png"_s.arg(b.picture))));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(button, &QToolButton::clicked, this,
                [this, &platform, tool = b.tool] { launchTool(platform, window(), tool); });
    }
}
