#include "Solo1252.h"

#include "Servizi.h"
#include "Testo1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

Solo1252::Solo1252(QObject* casella, Chiedi chiedi)
    : QObject(casella), chiedi_(std::move(chiedi)) {}

Solo1252* Solo1252::Applica(QLineEdit* casella, Chiedi chiedi) {
    auto* s = new Solo1252(casella, std::move(chiedi));
    s->riga_ = casella;
    s->precedente_ = casella->text();
    connect(casella, &QLineEdit::textChanged, s, &Solo1252::Cambiato);
    return s;
}

Solo1252* Solo1252::Applica(QPlainTextEdit* casella, Chiedi chiedi) {
    auto* s = new Solo1252(casella, std::move(chiedi));
    s->area_ = casella;
    s->precedente_ = casella->toPlainText();
    connect(casella, &QPlainTextEdit::textChanged, s,
            [s] { s->Cambiato(s->area_->toPlainText()); });
    // A box refilled by the program with its signals blocked (the notes of the next item)
    // says nothing through textChanged; its document still does, and what it now holds is
    // the text a later edit is measured against, never the one before the refill.
    connect(casella->document(), &QTextDocument::contentsChanged, s, [s] {
        if (s->area_->signalsBlocked() && !s->dentro_) s->precedente_ = s->area_->toPlainText();
    });
    return s;
}

QString Solo1252::Testo() const {
    return riga_ ? riga_->text() : area_->toPlainText();
}

void Solo1252::Ripristina(int inizio, int lunghezzaTolta) {
    if (riga_) {
        riga_->setText(precedente_);
        riga_->setSelection(inizio, lunghezzaTolta);
        if (lunghezzaTolta == 0) riga_->setCursorPosition(inizio);
        return;
    }
    area_->setPlainText(precedente_);
    QTextCursor c = area_->textCursor();
    c.setPosition(inizio);
    c.setPosition(inizio + lunghezzaTolta, QTextCursor::KeepAnchor);
    area_->setTextCursor(c);
}

void Solo1252::Inserisci(const QString& testo) {
    if (riga_)
        riga_->insert(testo);
    else
        area_->textCursor().insertText(testo);
}

void Solo1252::Cambiato(const QString& nuovo) {
    if (dentro_) return;
    if (AdattaA1252(nuovo).Accettabile()) {
        precedente_ = nuovo;
        return;
    }
    // What the edit put in: the text between the parts it left as they were.
    const qsizetype minimo = std::min(nuovo.size(), precedente_.size());
    qsizetype prima = 0;
    while (prima < minimo && nuovo.at(prima) == precedente_.at(prima))
        ++prima;
    qsizetype dopo = 0;
    while (dopo < minimo - prima &&
           nuovo.at(nuovo.size() - 1 - dopo) == precedente_.at(precedente_.size() - 1 - dopo))
        ++dopo;
    const QString inserito = nuovo.mid(prima, nuovo.size() - prima - dopo);
    const int tolti = static_cast<int>(precedente_.size() - prima - dopo);
    dentro_ = true;
    Ripristina(static_cast<int>(prima), tolti);
    dentro_ = false;
    const TestoPer1252 t = AdattaA1252(inserito);
    const QString testo = MessaggioCaratteriNon1252(t);
    if (t.adattato.isEmpty()) {
        chiedi_(testo, StileMsg::Esclamazione);
        return;
    }
    if (chiedi_(testo, StileMsg::Domanda + StileMsg::SiNo) != RispostaMsg::Si) return;
    Inserisci(t.adattato);
}
