#include "platform/qt_sound.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

QtSound::QtSound() = default;

QtSound::~QtSound() { delete player_; }

void QtSound::play(const QString& file, std::function<void(const QString&)> failed) {
    // The sound before ends here, so that a new one always starts from its beginning.
    delete player_;
    auto* player = new QMediaPlayer;
    player_ = player;
    player->setAudioOutput(new QAudioOutput(player));
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) player->deleteLater();
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                     [player, failed = std::move(failed)](QMediaPlayer::Error, const QString& message) {
                         player->deleteLater();
                         if (failed) failed(message);
                     });
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}
