#pragma once
// Sound through Qt Multimedia. Each sound gets a player of its own, made when it starts and
// released once it has ended or failed, with the media pipeline and the threads it brought
// up; between sounds nothing of a player is held.
//
// What the first sound loads once for the process stays: Qt's media back end and the
// GStreamer library with its plugin registry and plugins (about 15 MB here). Neither Qt
// nor GStreamer can unload them, so a program that never plays a sound pays nothing for
// them and one that has played pays them once, not again with every sound.

#include "core/ports.h"

#include <QPointer>

class QMediaPlayer;

class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& file, std::function<void(const QString&)> failed) override;

private:
    QPointer<QMediaPlayer> player_;  // the sound playing now, if any
};

// The factory of the module vantrel_sound.so (platform/module_ports.h): a new QtSound.
extern "C" Q_DECL_EXPORT Sound* vantrel_make_sound();
