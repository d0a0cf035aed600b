/*
 * Builds the rich text box on QTextEdit. Plain text arrives through a freshly built document
 * swapped in whole. Selection attributes are read by walking the text fragments between the
 * selection's ends, and written by merging character or block formats. Indents and the wrap width
 * are kept in twips and converted with PixelPerTwip, the same factor handed to the RTF writer.
 * Clipboard shortcuts become signals, and dropped or pasted data enter only as plain text.
 */
#include "TestoRicco.h"

#include "RtfDocumento.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// CR LF is turned into LF before any lone CR; in the other order, CR LF would become two line
// breaks.
QString ARigheLf(QString testo) {
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo;
}

// Keeps only the horizontal bits, drops the absolute flag, and treats leading or no alignment as
// left. A default paragraph (0) and one set to AlignLeft therefore compare equal in SelAlignment.
Qt::Alignment Orizzontale(Qt::Alignment a) {
    a &= Qt::AlignHorizontal_Mask;
    a &= ~Qt::AlignAbsolute;
    return a == Qt::AlignLeading || a == 0 ? Qt::AlignLeft : a;
}

} // namespace

TestoRicco::TestoRicco(QWidget* genitore) : QTextEdit(genitore) {
    // Rich text from outside is refused, so only plain text comes in (see insertFromMimeData), and
    // Tab is typed into the text instead of moving the focus.
    setAcceptRichText(false);
    setTabChangesFocus(false);
}

void TestoRicco::CaricaTestoSemplice(const QString& testo,
                                     const std::function<void(QTextDocument&)>& prepara) {
    // Built apart from the view: nothing is laid out until it is shown.
    // The view deletes the document it made itself; one of ours is deleted here.
    const QPointer<QTextDocument> vecchio = document();
    auto* d = new QTextDocument(this);
    d->setDefaultFont(vecchio->defaultFont());
    d->setDocumentMargin(vecchio->documentMargin());
    // Undo is off while the text and the `prepara` formatting go in, so loading leaves nothing for
    // the user to undo.
    d->setUndoRedoEnabled(false);
    d->setPlainText(ARigheLf(testo));
    if (prepara) prepara(*d);
    d->setUndoRedoEnabled(true);
    setDocument(d);
    // A document parented here survives setDocument and is deleted now. If the old document is
    // already gone, the QPointer is null and nothing is deleted.
    if (vecchio && vecchio->parent() == this) delete vecchio;
}

int TestoRicco::SelStart() const {
    return textCursor().selectionStart();
}

int TestoRicco::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TestoRicco::Seleziona(int inizio, int lunghezza) {
    QTextCursor c(document());
    // characterCount includes the final paragraph separator, so the last cursor position is count
    // - 1. For "abc" (count 4), Seleziona(2, 10) selects from 2 to 3.
    const int ultimo = document()->characterCount() - 1;
    inizio = std::clamp(inizio, 0, ultimo);
    c.setPosition(inizio);
    c.setPosition(std::clamp(inizio + std::max(lunghezza, 0), 0, ultimo), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TestoRicco::SelText() const {
    // Paragraph breaks come as U+2029 and line breaks as U+2028; both become LF.
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void TestoRicco::SostituisciSelezione(const QString& testo) {
    QTextCursor c = textCursor();
    c.insertText(ARigheLf(testo));
    setTextCursor(c);
}

Tristato TestoRicco::StatoSelezione(const std::function<bool(const QTextCharFormat&)>& ha) const {
    const QTextCursor c = textCursor();
    // With no selection, the answer is the format the next typed character would take.
    if (!c.hasSelection()) return ha(c.charFormat()) ? Tristato::Si : Tristato::No;
    const int a = c.selectionStart();
    const int b = c.selectionEnd();
    bool si = false;
    bool no = false;
    for (QTextBlock bl = document()->findBlock(a); bl.isValid() && bl.position() < b;
         bl = bl.next()) {
        for (auto it = bl.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are runs of one format. One that only touches the selection's ends is
            // skipped; for a selection 3..7, a fragment 0..3 does not count.
            if (f.position() + f.length() <= a || f.position() >= b) continue;
            (ha(f.charFormat()) ? si : no) = true;
            if (si && no) return Tristato::Misto;
        }
    }
    // A selection of paragraph breaks only: the format in force there.
    if (!si && !no) return ha(c.charFormat()) ? Tristato::Si : Tristato::No;
    return si ? Tristato::Si : Tristato::No;
}

Tristato TestoRicco::SelBold() const {
    // Weights above Medium count as bold, so DemiBold and heavier show as bold.
    return StatoSelezione([](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; });
}
Tristato TestoRicco::SelItalic() const {
    return StatoSelezione([](const QTextCharFormat& f) { return f.fontItalic(); });
}
Tristato TestoRicco::SelUnderline() const {
    return StatoSelezione([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void TestoRicco::UnisciFormato(const QTextCharFormat& formato) {
    mergeCurrentCharFormat(formato);
}

void TestoRicco::ImpostaSelBold(bool attivo) {
    QTextCharFormat f;
    f.setFontWeight(attivo ? QFont::Bold : QFont::Normal);
    UnisciFormato(f);
}
void TestoRicco::ImpostaSelItalic(bool attivo) {
    QTextCharFormat f;
    f.setFontItalic(attivo);
    UnisciFormato(f);
}
void TestoRicco::ImpostaSelUnderline(bool attivo) {
    QTextCharFormat f;
    f.setFontUnderline(attivo);
    UnisciFormato(f);
}

std::optional<Qt::Alignment> TestoRicco::SelAlignment() const {
    const QTextCursor c = textCursor();
    const int a = c.selectionStart();
    const int b = c.selectionEnd();
    std::optional<Qt::Alignment> comune;
    for (QTextBlock bl = document()->findBlock(a); bl.isValid(); bl = bl.next()) {
        const Qt::Alignment al = Orizzontale(bl.blockFormat().alignment());
        if (comune && *comune != al) return std::nullopt;
        comune = al;
        // Stops after the block whose end passes b. A selection ending exactly at a paragraph's
        // start therefore includes that paragraph, and a bare caret yields its own paragraph.
        if (bl.position() + bl.length() > b) break;
    }
    return comune;
}

void TestoRicco::ImpostaSelAlignment(Qt::Alignment allineamento) {
    QTextBlockFormat f;
    f.setAlignment(allineamento);
    textCursor().mergeBlockFormat(f);
}

namespace {

// The value every character of the selection shares (that of the caret's format when
// nothing is selected), or nothing when the characters differ.
template <class T, class Valore>
std::optional<T> ValoreComune(const QTextDocument* documento, const QTextCursor& c, Valore valore) {
    if (!c.hasSelection()) return valore(c.charFormat());
    std::optional<T> comune;
    const int a = c.selectionStart();
    const int b = c.selectionEnd();
    for (QTextBlock bl = documento->findBlock(a); bl.isValid() && bl.position() < b; bl = bl.next())
        for (auto it = bl.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= a || f.position() >= b) continue;
            const T v = valore(f.charFormat());
            if (comune && *comune != v) return std::nullopt;
            comune = v;
        }
    // A selection with no overlapping fragment falls back on the caret's format, as StatoSelezione
    // does.
    return comune ? comune : valore(c.charFormat());
}

} // namespace

std::optional<QString> TestoRicco::SelFontName() const {
    const QFont predefinito = document()->defaultFont();
    return ValoreComune<QString>(document(), textCursor(), [&](const QTextCharFormat& f) {
        // Runs without a family of their own take the document default here, so they compare equal
        // to runs set to that family explicitly.
        return FamigliaDelFormato(f, predefinito);
    });
}

void TestoRicco::ImpostaSelFontName(const QString& nome) {
    QTextCharFormat f;
    f.setFontFamilies({nome});
    UnisciFormato(f);
}

std::optional<double> TestoRicco::SelFontSize() const {
    const QFont predefinito = document()->defaultFont();
    return ValoreComune<double>(document(), textCursor(), [&](const QTextCharFormat& f) {
        return PuntiDelFormato(f, predefinito);
    });
}

void TestoRicco::ImpostaSelFontSize(double punti) {
    // Refuses zero, negative and NaN sizes; NaN fails every comparison, hence the negated test.
    if (!(punti > 0)) return;
    QTextCharFormat f;
    f.setFontPointSize(punti);
    UnisciFormato(f);
}

void TestoRicco::ImpostaRientro(QTextCursor& cursore, double twips) {
    QTextBlockFormat f;
    // Block margins are held in layout pixels. Twips are converted with PixelPerTwip here, and
    // SelIndent converts them back.
    f.setLeftMargin(twips * PixelPerTwip());
    cursore.mergeBlockFormat(f);
}

void TestoRicco::ImpostaSelIndent(double twips) {
    QTextCursor c = textCursor();
    ImpostaRientro(c, twips);
}

std::optional<double> TestoRicco::SelIndent() const {
    const QTextCursor c = textCursor();
    std::optional<double> comune;
    for (QTextBlock bl = document()->findBlock(c.selectionStart()); bl.isValid(); bl = bl.next()) {
        const double t = bl.blockFormat().leftMargin() / PixelPerTwip();
        // Indents within half a twip of each other count as the same, absorbing the error of
        // converting to pixels and back.
        if (comune && std::abs(*comune - t) > 0.5) return std::nullopt;
        comune = t;
        if (bl.position() + bl.length() > c.selectionEnd()) break;
    }
    return comune;
}

void TestoRicco::ImpostaRightMargin(double twips) {
    margineDestro_ = twips;
    // A positive margin fixes the wrap width from the left of the text area; zero or less wraps at
    // the widget's width. The stored value also goes to the RTF as the line width.
    if (twips > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(Px(twips));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

QByteArray TestoRicco::Rtf() const {
    ImpaginazioneRtf imp;
    // Twips per layout unit is the inverse of pixels per twip, so the writer reads block margins
    // in the units ImpostaRientro stored them.
    imp.twipsPerUnita = 1.0 / PixelPerTwip();
    imp.larghezzaRigaTwips = margineDestro_;
    return ScriviRtf(*document(), imp);
}

void TestoRicco::keyPressEvent(QKeyEvent* e) {
    // Cut, copy and paste never reach QTextEdit: the owner handles them through the signals, and
    // the event is accepted so it goes no further.
    if (e->matches(QKeySequence::Cut)) {
        Q_EMIT Taglia();
    } else if (e->matches(QKeySequence::Copy)) {
        Q_EMIT Copia();
    } else if (e->matches(QKeySequence::Paste)) {
        Q_EMIT Incolla();
    } else {
        QTextEdit::keyPressEvent(e);
        return;
    }
    e->accept();
}

bool TestoRicco::canInsertFromMimeData(const QMimeData* dati) const {
    // Any data carrying text is accepted. Its text alone replaces the selection through
    // SostituisciSelezione, so its formatting is dropped and its line ends become LF.
    return dati->hasText();
}

void TestoRicco::insertFromMimeData(const QMimeData* dati) {
    if (dati->hasText()) SostituisciSelezione(dati->text());
}
