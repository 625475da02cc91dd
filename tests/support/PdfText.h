// The text of a written PDF file as pdftotext reads it (poppler-utils).
#pragma once

#include <QString>

namespace vorb::test {

// Whether pdftotext can be run here.
bool HavePdfToText();
// The text of the file, with pdftotext's layout mode when asked; empty
// when the tool is missing or fails.
QString PdfText(const QString& pdf, bool layout = false);

}  // namespace vorb::test
