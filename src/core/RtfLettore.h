#pragma once

#include <QByteArray>
#include <QString>

// Reading of rich text (RTF) as the program needs it: the plain text of a file (the
// import of another program's listing, the check of the archived minutes) and, through
// a receiver, the runs of text with their character and paragraph formats.
//
// The reader never trusts its input: it walks the bytes once with an explicit group
// stack, so any file gives, in time proportional to its size, either a result no
// longer than twice the input or a clear error.

// Character formatting in force for a run of text.
struct FormatoCarattereRtf {
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool nascosto = false;
    int carattere = -1;  // \fN, -1 when none was given (the default font)
    int mezziPunti = 24; // \fsN
    bool operator==(const FormatoCarattereRtf&) const = default;
};

// Paragraph formatting; measures in twips.
struct FormatoParagrafoRtf {
    char allineamento = 'l'; // 'l', 'c', 'r', 'j'
    int rientroSinistro = 0; // \li
    int rientroDestro = 0;   // \ri
    int primaRiga = 0;       // \fi
    bool operator==(const FormatoParagrafoRtf&) const = default;
};

// What the reader finds, in document order.
class RiceventeRtf {
  public:
    virtual ~RiceventeRtf() = default;
    virtual void Testo(const QString& testo, const FormatoCarattereRtf& formato) = 0;
    // \par (and the other breaks that end a paragraph), with the paragraph's format.
    virtual void FineParagrafo(const FormatoParagrafoRtf& formato) = 0;
    // \line: a break inside the paragraph.
    virtual void FineRiga() = 0;
    // An entry of the font table.
    virtual void Carattere(int numero, const QString& nome) {}
    // The end of the document: the format of its last, unterminated paragraph.
    virtual void FineDocumento(const FormatoParagrafoRtf& formato) {}
};

struct EsitoLetturaRtf {
    bool ok = false;
    QString errore;        // in Italian, for the user, when !ok
    bool completo = false; // the outermost group was closed (false: a truncated file)
};

// Limits against hostile files.
namespace LimitiRtf {
inline constexpr int ProfonditaMassima = 1000;    // nested groups
inline constexpr int LunghezzaParolaMassima = 32; // letters of a control word
inline constexpr int CifreParametroMassime = 10;
} // namespace LimitiRtf

EsitoLetturaRtf LeggiRtf(const QByteArray& rtf, RiceventeRtf& ricevente);

// The plain text of an RTF file: paragraphs and \line end with CR LF, \tab is a tab.
struct TestoRtf {
    bool ok = false;
    QString testo;
    QString errore;
    bool completo = false;
};
TestoRtf TestoDaRtf(const QByteArray& rtf);
