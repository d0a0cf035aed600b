#pragma once

#include "FinestraZelmora.h"
#include "Supporto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The independent readers of the PDF and RTF files (pdftotext, pdfinfo, pdffonts, unrtf) are
// Linux programs: where one is missing (under Windows always) the check is skipped, saying
// why; the Linux suite runs it.
#define SALTA_SENZA_LETTORE(programma)                                                             \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(QStringLiteral(programma)).isEmpty())                   \
            QSKIP(programma " manca (programma Linux, in poppler-utils o unrtf): controllo "       \
                            "fatto solo dalla suite Linux");                                       \
    } while (0)

// Drives nested modal windows: queues `azione`, which runs on the first visible modal window
// that `cercata` accepts; the test then starts the window that opens it. A waiter belongs to
// `proprietario` when one is given, so that a test can drop the waiters still pending when it
// ends. When no such window comes in time, `scaduta` runs with the modal window of that moment
// (or null); by default a warning is printed.
inline void AttendiModale(std::function<bool(QWidget*)> cercata,
                          std::function<void(QWidget*)> azione, QObject* proprietario = nullptr,
                          int attesaMassimaMs = 5000, std::function<void(QWidget*)> scaduta = {}) {
    auto* timer = new QTimer(proprietario);
    auto orologio = std::make_shared<QElapsedTimer>();
    orologio->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modale = QApplication::activeModalWidget();
        if (modale && modale->isVisible() && cercata(modale)) {
            timer->stop();
            timer->deleteLater();
            const QPointer<QWidget> finestra(modale);
            azione(modale);
            // A check that fails inside `azione` returns from it early: the window it was to
            // close would stay open, and the test hang until its time limit instead of failing.
            if (QTest::currentTestFailed() && finestra && finestra->isVisible()) {
                if (auto* d = qobject_cast<QDialog*>(finestra.data()))
                    d->reject();
                else
                    finestra->close();
            }
        } else if (orologio->elapsed() > attesaMassimaMs) {
            timer->stop();
            timer->deleteLater();
            if (scaduta)
                scaduta(modale);
            else
                qWarning("nessuna finestra modale attesa entro %d ms", attesaMassimaMs);
        }
    });
    timer->start();
}

// The next modal window (other than `diversoDa`).
inline void QuandoModale(std::function<void(QWidget*)> azione, QWidget* diversoDa = nullptr,
                         int attesaMassimaMs = 5000) {
    AttendiModale([diversoDa](QWidget* w) { return w != diversoDa; }, std::move(azione), nullptr,
                  attesaMassimaMs);
}

// The next modal window named `nome` (windows of other names that come first are waited
// through).
inline void QuandoFinestra(const QString& nome, std::function<void(QWidget*)> azione,
                           QObject* proprietario = nullptr, int attesaMassimaMs = 5000,
                           std::function<void(QWidget*)> scaduta = {}) {
    AttendiModale([nome](QWidget* w) { return w->objectName() == nome; }, std::move(azione),
                  proprietario, attesaMassimaMs, std::move(scaduta));
}

// QuandoFinestra for a chain of windows: one that never comes is reported and closed, so
// that a broken chain fails instead of hanging.
inline void QuandoOppureChiudi(const QString& nome, std::function<void(QWidget*)> azione,
                               QObject* proprietario) {
    QuandoFinestra(nome, std::move(azione), proprietario, 5000, [nome](QWidget* m) {
        qWarning("finestra %s mai apparsa", qPrintable(nome));
        if (m) m->close();
    });
}

// A child of `w` by objectName.
template <class T = QWidget> T* Figlio(QWidget* w, const QString& nome) {
    return w ? w->findChild<T*>(nome) : nullptr;
}

// Clicks the button named `nome`; false, and nothing clicked, when it is missing or disabled.
inline bool CliccaComando(QWidget* w, const QString& nome) {
    auto* b = Figlio<QAbstractButton>(w, nome);
    if (!b || !b->isEnabled()) {
        qWarning("pulsante %s %s", qPrintable(nome), b ? "disabilitato" : "mancante");
        return false;
    }
    b->click();
    return true;
}

// The same in a Qt Test function, which a missing or disabled button fails.
inline void PremiComando(QWidget* w, const QString& nome) {
    QVERIFY2(CliccaComando(w, nome), qPrintable(nome));
}

// Keys as a keyboard delivers them: to QApplication::focusWidget() (for an editable combo box
// that is the box itself, never its inner line edit), so that a rule which works only for a
// route the keyboard does not take fails here too.

// Gives `campo` the focus, with its window active as under a user's hands; answers the
// widget that now receives the keys.
inline QWidget* DaiFuoco(QWidget* campo) {
    QWidget* finestra = campo->window();
    if (!finestra->isActiveWindow()) {
        // At once, as a window manager does when the window comes up: waiting for the
        // offscreen platform's activation of a window opened inside nested loops may never end.
        finestra->activateWindow();
        QApplication::setActiveWindow(finestra);
    }
    campo->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget();
}

// One key, pressed and released on the focus widget.
inline void PremiTasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        qWarning("PremiTasto: nessun widget ha il fuoco");
        return;
    }
    QTest::keyClick(w, tasto, modificatori);
}

// Each character as its key with its text (any letter, not only ASCII); "\n" is Enter.
inline void DigitaTesto(const QString& testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w) {
            qWarning("DigitaTesto: nessun widget ha il fuoco");
            return;
        }
        const QChar c = testo.at(i);
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        // A character beyond 16 bits (an emoji) is one key with its two halves as text.
        const bool coppia =
            c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate();
        const QString carattere = testo.mid(i, coppia ? 2 : 1);
        if (coppia) ++i;
        QTest::sendKeyEvent(QTest::Click, w,
                            coppia ? Qt::Key_unknown : Qt::Key(c.toUpper().unicode()), carattere,
                            Qt::NoModifier);
    }
}

// A message the test did not expect fails the Qt Test function that is running.
inline void InattesiFalliscono(MessaggiScriptati& messaggi) {
    messaggi.SuInatteso = [](const MessaggioMostrato& m) {
        QTest::qFail(qPrintable(QStringLiteral("messaggio inatteso: ") + m.testo), __FILE__,
                     __LINE__);
    };
}

// Whether the one message shown was the question asked before Escape or the close box throw
// typed work away (Si and No, No the default); the messages are forgotten for the next check.
inline bool ChiestoSeUscire(MessaggiScriptati& messaggi) {
    const int domanda = StileMsg::Domanda + StileMsg::SiNo + StileMsg::SecondoPredefinito;
    const bool chiesto =
        messaggi.mostrati.size() == 1 &&
        messaggi.mostrati[0].testo == FinestraZelmora::DomandaModificheNonRegistrate() &&
        messaggi.mostrati[0].stile == domanda;
    messaggi.mostrati.clear();
    return chiesto;
}
