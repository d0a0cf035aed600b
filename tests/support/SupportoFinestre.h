#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives nested modal windows: queues `azione`, which runs on the next modal window
// that appears (other than `diversoDa`). The test then starts the window that opens it.
inline void QuandoModale(std::function<void(QWidget*)> azione, QWidget* diversoDa = nullptr,
                         int attesaMassimaMs = 5000) {
    auto* timer = new QTimer;
    auto orologio = std::make_shared<QElapsedTimer>();
    orologio->start();
    timer->setInterval(10);
    QObject::connect(
        timer, &QTimer::timeout, [timer, orologio, azione, diversoDa, attesaMassimaMs] {
            QWidget* modale = QApplication::activeModalWidget();
            if (modale && modale != diversoDa && modale->isVisible()) {
                timer->stop();
                timer->deleteLater();
                azione(modale);
            } else if (orologio->elapsed() > attesaMassimaMs) {
                timer->stop();
                timer->deleteLater();
                qWarning("QuandoModale: nessuna finestra modale entro %d ms", attesaMassimaMs);
            }
        });
    timer->start();
}

// A child of `w` by objectName.
template <class T = QWidget> T* Figlio(QWidget* w, const QString& nome) {
    return w ? w->findChild<T*>(nome) : nullptr;
}
