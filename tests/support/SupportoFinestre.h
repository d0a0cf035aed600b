#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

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
            azione(modale);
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
