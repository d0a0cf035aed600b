#pragma once

#include <QTextEdit>
#include <functional>
#include <optional>

// Whether a selection has an attribute: all of it, none of it, or part of it.
enum class Tristato { No, Si, Misto };

// The rich-text box the minutes editor relies on: plain text loaded in one go, the
// selection's attributes read and set as a whole (bold, italic, underline, alignment,
// font, size), a right margin (the width the lines wrap at) and a left indent in twips,
// saving as RTF. Clipboard keys are handed to the owner, who keeps its own clipboard;
// what is dropped or pasted from outside arrives as plain text.
class TestoRicco : public QTextEdit {
    Q_OBJECT
  public:
    explicit TestoRicco(QWidget* genitore = nullptr);

    // Replaces the whole content by plain text (CR LF, CR or LF lines); not undoable.
    // `prepara` formats the new text before it is shown, so that a long text is laid
    // out once, already formatted.
    void CaricaTestoSemplice(const QString& testo,
                             const std::function<void(QTextDocument&)>& prepara = {});

    int SelStart() const;
    int SelLength() const;
    void Seleziona(int inizio, int lunghezza);
    // The selected text, with LF between paragraphs.
    QString SelText() const;
    // Puts plain text in place of the selection; the rest keeps its formatting.
    void SostituisciSelezione(const QString& testo);

    Tristato SelBold() const;
    Tristato SelItalic() const;
    Tristato SelUnderline() const;
    void ImpostaSelBold(bool attivo);
    void ImpostaSelItalic(bool attivo);
    void ImpostaSelUnderline(bool attivo);
    // The paragraphs' alignment, when they share one.
    std::optional<Qt::Alignment> SelAlignment() const;
    void ImpostaSelAlignment(Qt::Alignment allineamento);
    std::optional<QString> SelFontName() const;
    void ImpostaSelFontName(const QString& nome);
    std::optional<double> SelFontSize() const;
    void ImpostaSelFontSize(double punti);
    // Left indent of the selected paragraphs, in twips.
    void ImpostaSelIndent(double twips);
    // The same on any cursor's paragraphs (a document not yet shown, too).
    static void ImpostaRientro(QTextCursor& cursore, double twips);
    std::optional<double> SelIndent() const;

    // The line width used for wrapping, in twips from the left of the text area.
    double RightMargin() const { return margineDestro_; }
    void ImpostaRightMargin(double twips);

    QByteArray Rtf() const;

  Q_SIGNALS:
    // The clipboard keys (and the context menu's commands) go to the owner.
    void Taglia();
    void Copia();
    void Incolla();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    void insertFromMimeData(const QMimeData* dati) override;

  private:
    Tristato StatoSelezione(const std::function<bool(const QTextCharFormat&)>& ha) const;
    void UnisciFormato(const QTextCharFormat& formato);

    double margineDestro_ = 0;
};
