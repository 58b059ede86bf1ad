#pragma once

#include <QByteArray>
#include <QString>

// Every quote PDF the quote window writes is also kept as Preventivi/<year>/Preventivo_<year>_<number>.pdf
// in the program folder, so the document a customer received is never lost to the next one.
// A kept file is never replaced: a changed quote becomes _rev2, _rev3 ..., and the same quote
// written again (only its creation time differs) adds nothing.
namespace KeptQuotePdf {

// The number as a file name allows: letters and digits stay, anything else becomes "-".
QString safeName(const QString &text);
// "Preventivo_2024_12-2024.pdf", "Preventivo_2024_12-2024_rev2.pdf" for revision 2.
QString fileName(const QString &year, const QString &number, int revision);
// `programFolder`/Preventivi/<year>.
QString folder(const QString &programFolder, const QString &year);

// Whether two PDF files show the same document: they may differ only in what the writer puts in
// by itself (creation date, document id) and in the byte offsets that follow from those.
bool sameDocument(const QByteArray &a, const QByteArray &b);

struct Outcome
{
    bool ok = false;
    bool alreadyKept = false; // the same document was kept before, under `path`
    QString path;             // the kept file
    QString error;            // why it could not be kept, in the user's language
};
// Keeps `pdf` for the quote `number` of `year`; the folders are made when missing.
Outcome keep(const QString &programFolder, const QString &year, const QString &number, const QByteArray &pdf);

} // namespace KeptQuotePdf
