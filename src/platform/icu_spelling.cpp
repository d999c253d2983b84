#include "platform/icu_spelling.h"

#include <unicode/translit.h>

#include <memory>
#include <mutex>

QString IcuSpelling::latin(const QString& text) {
    // One transliterator serves every thread (the chooser indexes on a thread of its own),
    // one at a time.
    static std::mutex oneAtATime;
    static const std::unique_ptr<icu::Transliterator> toLatin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            "Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    if (!toLatin) return text;
    icu::UnicodeString spelled(text.utf16(), int32_t(text.size()));
    const std::lock_guard lock(oneAtATime);
    toLatin->transliterate(spelled);
    return QStringView(spelled.getBuffer(), spelled.length()).toString();
}
