#pragma once
// Latin spelling through ICU's transliterator ("Han-Latin; Latin-ASCII").

#include "core/ports.h"

class IcuSpelling : public Spelling {
public:
    // The transliterator is made on the first text that needs it, which costs a tenth of
    // a second once; without ICU's data the text stays as it is.
    QString latin(const QString& text) override;
};
