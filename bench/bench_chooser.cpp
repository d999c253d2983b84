// The application chooser over 300 installed applications: opening it until its list is
// drawn and finding works, reading and indexing the entries, and each keystroke's filter.

#include "launch/application_chooser.h"
#include "launch/application_finder.h"
#include "platform/desktop_applications.h"
#include "platform/icu_spelling.h"
#include "platform/linux_platform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kApplications = 300;

// The languages a desktop entry of a big desktop is commonly translated into.
const QStringList kLocales{
    u"ar"_s, u"bg"_s, u"ca"_s, u"cs"_s, u"da"_s, u"de"_s, u"el"_s, u"en_GB"_s, u"es"_s, u"et"_s, u"eu"_s,
    u"fa"_s, u"fi"_s, u"fr"_s, u"gl"_s, u"he"_s, u"hi"_s, u"hr"_s, u"hu"_s, u"id"_s, u"it"_s, u"ja"_s,
    u"ko"_s, u"lt"_s, u"lv"_s, u"ms"_s, u"nb"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"pt_BR"_s, u"ro"_s, u"ru"_s,
    u"sk"_s, u"sl"_s, u"sr"_s, u"sr@latin"_s, u"sv"_s, u"ta"_s, u"th"_s, u"tr"_s, u"uk"_s, u"vi"_s,
    u"zh_HK"_s, u"zh_TW"_s};
const QStringList kChinese{
    u"微信"_s, u"网易云音乐"_s, u"百度网盘"_s, u"腾讯会议"_s, u"钉钉"_s, u"记事本"_s, u"计算器"_s,
    u"画图工具"_s, u"文件管理器"_s, u"终端"_s, u"视频播放器"_s, u"音乐播放器"_s, u"压缩工具"_s,
    u"下载管理"_s, u"系统设置"_s, u"输入法设置"_s, u"天气"_s, u"地图"_s, u"截图"_s, u"字典"_s};
const QStringList kLatin{
    u"Firefox ESR"_s, u"Thunderbird"_s, u"LibreOffice Writer"_s, u"GIMP"_s, u"Inkscape"_s,
    u"Visual Studio Code"_s, u"Terminal"_s, u"Files"_s, u"VLC media player"_s, u"Audacity"_s,
    u"Blender"_s, u"Krita"_s, u"Steam"_s, u"Telegram"_s, u"KeePassXC"_s, u"Transmission"_s,
    u"FileZilla"_s, u"Wireshark"_s, u"OBS Studio"_s, u"Calibre"_s};
// Icons of the Adwaita theme, and some no theme has.
const QStringList kIcons{
    u"utilities-terminal"_s, u"accessories-calculator"_s, u"accessories-text-editor"_s, u"web-browser"_s,
    u"system-file-manager"_s, u"multimedia-video-player"_s, u"audio-x-generic"_s, u"image-x-generic"_s,
    u"preferences-system"_s, u"help-browser"_s, u"mail-unread"_s, u"no-such-icon"_s};

// Desktop entries as big as those of a full desktop: Name, GenericName, Comment and
// Keywords in 46 languages each, and an action.
void writeEntries(const QString& folder) {
    QDir().mkpath(folder);
    for (int i = 0; i < kApplications; ++i) {
        const QString latin = kLatin[i % kLatin.size()] + u' ' + QString::number(i);
        QString text = u"[Desktop Entry]\nType=Application\nName=%1\nGenericName=Program %2\n"
                       "Comment=Does the things program %2 does, quickly\nExec=/usr/bin/program%2 %U\n"
                       "Icon=%3\nTerminal=false\nCategories=Utility;\nKeywords=tool;work;thing%2;\n"_s
                           .arg(latin)
                           .arg(i)
                           .arg(kIcons[i % kIcons.size()]);
        for (const QString& locale : kLocales)
            text += u"Name[%1]=%2 (%1)\nGenericName[%1]=Program %3 (%1)\nComment[%1]=Does the things program %3 "
                    "does, quickly (%1)\nKeywords[%1]=tool;work;thing%3;%1;\n"_s.arg(locale, latin).arg(i);
        // Half of them with a Chinese name.
        if (i % 2 == 0) text += u"Name[zh_CN]=%1%2\nGenericName[zh_CN]=程序\n"_s.arg(kChinese[i / 2 % kChinese.size()]).arg(i);
        text += u"\n[Desktop Action new-window]\nName=New Window\nExec=/usr/bin/program%1 --new-window\n"_s.arg(i);
        QFile file(folder + u"/program%1.desktop"_s.arg(i));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the entries");
        file.write(text.toUtf8());
    }
}

double milliseconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes when the watched window is first drawn.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0) at = milliseconds(clock_);
        return false;
    }
    double at = -1;

private:
    const QElapsedTimer& clock_;
};

struct Opening {
    double firstPaint, listed, findable;
};

// Waits until the chooser's list shows rows.
void waitForRows(ApplicationChooser& chooser) {
    auto* status = chooser.findChild<QLabel*>(u"status"_s);
    while (status->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// From making the chooser to its first frame, to its list drawn with its icons, and to
// the first letter typed finding by pinyin.
Opening openChooser(Applications& applications, Spelling& spelling, IconSource& icons, Dialogs& dialogs) {
    QElapsedTimer clock;
    clock.start();
    FirstPaint painted(clock);
    ApplicationChooser chooser(applications, spelling, icons, dialogs, nullptr);
    chooser.installEventFilter(&painted);
    chooser.show();
    waitForRows(chooser);
    while (painted.at < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    chooser.repaint();
    const double listed = milliseconds(clock);
    chooser.findChild<QLineEdit*>(u"filter"_s)->setText(u"w"_s);
    waitForRows(chooser);
    chooser.repaint();
    return {painted.at, listed, milliseconds(clock)};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    writeEntries(dir.filePath(u"share/applications"_s));
    DesktopApplications applications({dir.filePath(u"share"_s)}, {u"GNOME"_s}, u"zh_CN.UTF-8"_s);
    IcuSpelling spelling;
    DesktopIconSource icons;
    QtDialogs dialogs;

    // The first opening in the process pays the icon theme's set-up and the making of ICU's
    // transliterator.
    std::vector<double> frames, lists, finds;
    for (int run = 0; run < 21; ++run) {
        const Opening opening = openChooser(applications, spelling, icons, dialogs);
        if (run == 0) {
            std::printf("first chooser of the process:  first frame %.1f ms, list drawn with icons %.1f ms,"
                        " finding by pinyin %.1f ms\n", opening.firstPaint, opening.listed, opening.findable);
            continue;
        }
        frames.push_back(opening.firstPaint);
        lists.push_back(opening.listed);
        finds.push_back(opening.findable);
    }
    std::printf("chooser opening, median of 20:  first frame %.1f ms, list drawn with icons %.1f ms,"
                " finding by pinyin %.1f ms\n", median(frames), median(lists), median(finds));

    std::vector<double> reads, indexes;
    QList<Application> installed;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        installed = applications.installed();
        reads.push_back(milliseconds(timer));
        timer.start();
        sortByName(installed);
        const ApplicationFinder finder(installed, spelling);
        indexes.push_back(milliseconds(timer));
    }
    std::printf("of which, on the chooser's thread: reading %lld desktop entries (%lld KiB) %.1f ms,"
                " ordering and indexing them %.1f ms (medians)\n",
                qlonglong(installed.size()),
                qlonglong(QFileInfo(dir.filePath(u"share/applications/program0.desktop"_s)).size() * kApplications / 1024),
                median(reads), median(indexes));

    // Each keystroke of a few queries: the filter and the list drawn again.
    ApplicationChooser chooser(applications, spelling, icons, dialogs, nullptr);
    chooser.show();
    auto* filter = chooser.findChild<QLineEdit*>(u"filter"_s);
    filter->setText(u"w"_s);
    waitForRows(chooser);
    const QStringList queries{u"w"_s, u"wx"_s, u"wangyi"_s, u"jsq"_s, u"program1"_s, u"fire"_s,
                              u"visual st"_s, u"音乐"_s, u"thing12"_s, u"nothing-matches"_s};
    std::vector<double> keystrokes;
    // Typed letter by letter, then cleared, which lists all of them again.
    for (int round = 0; round < 20; ++round)
        for (const QString& query : queries)
            for (qsizetype length = 1; length <= query.size() + 1; ++length) {
                QElapsedTimer timer;
                timer.start();
                filter->setText(length <= query.size() ? query.left(length) : QString());
                chooser.repaint();
                keystrokes.push_back(milliseconds(timer));
            }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("one keystroke, filtered and drawn:  median %.2f ms, 99th percentile %.2f ms, max %.2f ms (%zu)\n",
                keystrokes[keystrokes.size() / 2], keystrokes[keystrokes.size() * 99 / 100], keystrokes.back(),
                keystrokes.size());
    return 0;
}
