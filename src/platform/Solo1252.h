#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// Keeps a text box to what its Windows-1252 field can hold. After any edit by the user (a key,
// an input method, a paste, a drop) a character the code page cannot hold is taken out again
// at once, and the user is asked, in one click, to take its nearest letters instead; the
// file never gets a "?" in its place.
class Solo1252 : public QObject {
    Q_OBJECT
  public:
    // Shows a message (text, style) and answers the button chosen.
    using Chiedi = std::function<int(const QString& testo, int stile)>;

    // The checker lives as long as the box.
    static Solo1252* Applica(QLineEdit* casella, Chiedi chiedi);
    static Solo1252* Applica(QPlainTextEdit* casella, Chiedi chiedi);

  private:
    Solo1252(QObject* casella, Chiedi chiedi);
    // The box's text changed to `nuovo`: kept, or put back and the user asked.
    void Cambiato(const QString& nuovo);
    QString Testo() const;
    void Ripristina(int inizio, int lunghezzaTolta);
    void Inserisci(const QString& testo);

    QLineEdit* riga_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    Chiedi chiedi_;
    QString precedente_;
    bool dentro_ = false;
};
