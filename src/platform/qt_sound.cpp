#include "platform/qt_sound.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

QtSound::QtSound() = default;

QtSound::~QtSound() { delete player_; }

void QtSound::play(const QString& file, std::function<void(const QString&)> failed) {
    // The sound before ends here, so that a new one always starts from its beginning.
    delete player_;
    // A missing or unreadable file is told here in the user's words; the player would
    // tell it in its own English, and more than once.
    const QFileInfo info(file);
    if (!info.isFile()) return failed(u"文件不存在"_s);
    if (!info.isReadable()) return failed(u"文件无法读取"_s);
    auto* player = new QMediaPlayer;
    player_ = player;
    player->setAudioOutput(new QAudioOutput(player));
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) player->deleteLater();
    });
    // The first error of a sound is its failure; the player goes on reporting the same
    // failure as it unwinds, which is not told again.
    QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                     [player, failed = std::move(failed)](QMediaPlayer::Error, const QString& message) mutable {
                         player->deleteLater();
                         if (const auto report = std::exchange(failed, nullptr)) report(message);
                     });
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}

Sound* vantrel_make_sound() { return new QtSound; }
