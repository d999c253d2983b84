/*
 * Implements the recording fakes: each port method logs its arguments in public lists and answers
 * from fields or queues a test sets beforehand. Dialog answers are popped front to back, with
 * fixed fallbacks once a queue runs dry. The shutdown fake routes every answer through reply(),
 * which runs it at once or, while late is set, keeps it until answerNext(). The system probe
 * counts its queries and builds brand registers from raw bytes, and the downloader lets a test
 * abort from inside the wait.
 */
#include "support/fakes.h"

#include "core/app_error.h"

#include <QFile>
#include <QHash>
#include <QPainter>

FakePaths::FakePaths() { dir.setAutoRemove(true); }

QString FakePaths::appDir() const { return dir.path() + QLatin1Char('/'); }

QString FakePaths::stateDir() const { return state.path() + QStringLiteral("/vantrel/"); }

QString FakePaths::backupFile() const { return home.path() + QStringLiteral("/vantrel-data.bak"); }

// Both backup files lie in the same temporary home, under different names.
QString FakePaths::earlierBackupFile() const { return home.path() + QStringLiteral("/data.bak"); }

void FakeDialogs::errorBox(QWidget* owner, const QString& message) {
    calls.push_back({QStringLiteral("error"), owner, message, {}, {}});
}

void FakeDialogs::message(QWidget* owner, const QString& text, const QString& caption) {
    calls.push_back({QStringLiteral("message"), owner, text, caption, {}});
}

bool FakeDialogs::yesNo(QWidget* owner, const QString& text, const QString& caption) {
    calls.push_back({QStringLiteral("yesNo"), owner, text, caption, {}});
    // With no scripted answer, the question is answered No.
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

QString FakeDialogs::inputBox(QWidget* owner, const QString& caption, const QString& prompt,
                              const QString& defaultText) {
    calls.push_back({QStringLiteral("input"), owner, prompt, caption, defaultText});
    // With no scripted answer the box returns its default text, as if accepted unchanged.
    if (inputAnswers.empty()) return defaultText;
    QString answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

namespace {

// An empty queue yields nullopt, which the dialog methods return as a cancelled dialog.
std::optional<QString> takeAnswer(std::deque<std::optional<QString>>& answers) {
    std::optional<QString> answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

} // namespace

std::optional<QString> FakeDialogs::openFile(QWidget* owner) {
    calls.push_back({QStringLiteral("openFile"), owner, {}, {}, {}});
    return takeAnswer(openFileAnswers);
}

std::optional<QString> FakeDialogs::openFolder(QWidget* owner) {
    calls.push_back({QStringLiteral("openFolder"), owner, {}, {}, {}});
    return takeAnswer(openFolderAnswers);
}

QStringList FakeDialogs::kinds() const {
    QStringList out;
    for (const Call& call : calls) out << call.kind;
    return out;
}

QStringList FakeDialogs::errors() const {
    QStringList out;
    for (const Call& call : calls)
        if (call.kind == QLatin1String("error")) out << call.text;
    return out;
}

QImage FakeIconSource::largeIcon(const QString& path, qreal devicePixelRatio) {
    requested << path;
    if (none) return {};
    // The icon is 32 x 32 in logical pixels, so at a ratio of 2.0 the image holds 64 x 64 pixels.
    QImage icon(QSize(32, 32) * devicePixelRatio, QImage::Format_ARGB32);
    icon.setDevicePixelRatio(devicePixelRatio);
    icon.fill(fill);
    QPainter painter(&icon);
    // Source mode replaces the fill instead of blending over it, so the top-left 4 x 4 corner
    // becomes truly transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 4, 4, Qt::transparent);
    return icon;
}

std::optional<Application> FakeApplications::describe(const QString& path) {
    for (const Application& application : list)
        if (application.path == path) return application;
    return std::nullopt;
}

std::optional<CpuidRegisters> FakeSystemProbe::cpuid(quint32 function) {
    ++queries;
    if (!hasCpuid) return std::nullopt;
    // A function never set answers value-initialised registers through QMap::value.
    return registers.value(function);
}

QString FakeSystemProbe::localAddress() {
    ++queries;
    // The query is counted before the failure is thrown.
    if (!addressError.isEmpty()) throw AppError(addressError);
    return address;
}

// brand must hold at least 48 bytes. Function 0x80000000 reports 0x80000004 as the highest
// extended function; the twelve words go four per function into eax, ebx, ecx and edx, each taking
// its bytes little-endian, so "Inte" becomes 0x65746E49 in eax of 0x80000002.
void FakeSystemProbe::setBrand(const QByteArray& brand) {
    registers[0x80000000].eax = 0x80000004;
    for (int word = 0; word < 12; ++word) {
        quint32 value = 0;
        for (int byte = 3; byte >= 0; --byte) value = value << 8 | quint8(brand[word * 4 + byte]);
        CpuidRegisters& r = registers[0x80000002 + word / 4];
        quint32* order[] = {&r.eax, &r.ebx, &r.ecx, &r.edx};
        *order[word % 4] = value;
    }
}

void FakeShutdownProgram::schedule(PowerAction action, qint64 seconds, Answer answer) {
    requests << (action == PowerAction::Reboot ? QStringLiteral("reboot ") : QStringLiteral("poweroff ")) +
                    QString::number(seconds);
    // The answer is copied when the request is made, so changing it later does not alter a reply
    // kept back.
    reply([answer = std::move(answer), given = this->answer] { answer(given); });
}

void FakeShutdownProgram::cancel(Answer answer) {
    requests << QStringLiteral("cancel");
    // held is cleared only when the reply runs and its answer, taken at request time, is done; a
    // late cancel leaves held in place until answerNext().
    reply([this, answer = std::move(answer), given = this->answer] {
        if (given.done()) held.reset();
        answer(given);
    });
}

void FakeShutdownProgram::pending(std::function<void(const std::optional<PendingShutdown>&)> answer) {
    ++queries;
    // held is read when the reply runs, not when the query is made.
    reply([this, answer = std::move(answer)] { answer(held); });
}

bool FakeShutdownProgram::answerNext() {
    if (kept_.empty()) return false;
    // The function is moved out before the pop, because the pop destroys the stored one.
    const auto answering = std::move(kept_.front());
    kept_.pop_front();
    answering();
    return true;
}

void FakeShutdownProgram::reply(std::function<void()> answering) {
    if (late)
        kept_.push_back(std::move(answering));
    else
        answering();
}

QStringList FakeToast::texts() const {
    QStringList out;
    // Each message's text is produced now, not when it was added.
    for (const auto& text : messages) out << text();
    return out;
}

std::optional<QByteArray> FakeDownloader::DownloadToFile(const QString& url, const QString& path) {
    calls.push_back({url, path});
    // The flag is reset for each download, so only an abort during this download's wait makes it
    // fail.
    aborted_ = false;
    if (whileWaiting) whileWaiting();
    if (aborted_ || !page) return std::nullopt;
    QFile file(path);
    // The page is written only if the file opens, but it is returned either way.
    if (file.open(QIODevice::WriteOnly)) file.write(*page);
    return page;
}

void FakeAutostart::setEnabled(bool enable) {
    // A refusal throws before the flag changes, so it keeps its old value.
    if (!refusal.isEmpty()) throw AppError(refusal);
    on = enable;
}

QString FakeSpelling::latin(const QString& text) {
    static const QHash<QChar, QString> pinyin{
        {u'微', QStringLiteral("wei")}, {u'信', QStringLiteral("xin")}, {u'维', QStringLiteral("wei")},
        {u'基', QStringLiteral("ji")},  {u'文', QStringLiteral("wen")}, {u'档', QStringLiteral("dang")},
        {u'工', QStringLiteral("gong")}, {u'具', QStringLiteral("ju")}};
    QString latin;
    // Each known character becomes its syllable padded by spaces, so the input "微信" gives " wei
    // xin ".
    for (QChar c : text) latin += pinyin.contains(c) ? u' ' + pinyin[c] + u' ' : QString(c);
    return latin;
}
