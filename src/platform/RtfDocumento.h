#pragma once

#include <QByteArray>
#include <QString>

class QFont;
class QTextCharFormat;
class QTextDocument;

// Rich text of a Qt text document, written as RTF that word processors open as it
// looks on screen, and read back.
struct ImpaginazioneRtf {
    // Twips per unit of the document's layout (block margins are kept in those units).
    double twipsPerUnita = 15;
    // The width the text wraps at, measured from the left of the text area (the
    // editor's right margin); 0 when the page keeps its usual margins.
    double larghezzaRigaTwips = 0;
};

// Code page 1252 with \'hh escapes, \uN? for what the code page cannot hold; a font
// table with the Microsoft name as alternative for the metric twins that stand in for
// it; bold, italic, underline, font and size per run; alignment, indents per paragraph;
// an A4 page whose margins leave the text its width.
QByteArray ScriviRtf(const QTextDocument& documento, const ImpaginazioneRtf& impaginazione = {});

// Replaces the document's content with an RTF file, formats included (as far as
// ScriviRtf writes them). False, with the reason, when the file is refused.
bool CaricaRtf(QTextDocument& documento, const QByteArray& rtf,
               const ImpaginazioneRtf& impaginazione = {}, QString* errore = nullptr);

// The font family and size a run shows: its own, else the document's default.
QString FamigliaDelFormato(const QTextCharFormat& formato, const QFont& predefinito);
double PuntiDelFormato(const QTextCharFormat& formato, const QFont& predefinito);
