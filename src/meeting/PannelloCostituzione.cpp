/*
 * Shows the two tests for constituting a meeting in second convocation, by heads and by value,
 * each as a figure and a coloured verdict. The constructor lays out one grid row per test: the
 * title, the figure, and the verdict aligned right. Aggiorna recomputes everything from the
 * attendance list through FigureDa and VerificaCostituzione. It then refreshes the labels and the
 * tooltip and stores the overall result that Raggiunta returns. Until Aggiorna runs, raggiunta_
 * stays false and the figure and verdict labels hold no text.
 */
#include "PannelloCostituzione.h"

#include "FigureLegali.h"
#include "NomiAccessibili.h"
#include "PannelliLegali.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QString TestoSuggerimento(int voci, int persone) {
    QString t = QStringLiteral("Seconda convocazione (art. 1136 c.c.): almeno un terzo dei "
                               "partecipanti al condominio e un terzo del valore dell'edificio.\n"
                               "Una persona conta una sola testa, anche se proprietaria di più "
                               "unità (stesso nome, senza badare a spazi e maiuscole)");
    // The counts are appended only when some person owns several entries. For example, 12 register
    // entries held by 10 people add ": 12 voci del registro, 10 persone".
    if (voci > persone)
        t += QStringLiteral(": %1 voci del registro, %2 persone").arg(voci).arg(persone);
    return t + QStringLiteral(".\nIl programma consiglia; il presidente decide.");
}

} // namespace

PannelloCostituzione::PannelloCostituzione(QWidget* genitore)
    : GruppoMemorizzato(QStringLiteral(" Costituzione in seconda convocazione"), genitore) {
    setObjectName(QStringLiteral("fraCostituzione"));
    // Zero entries and zero people give the tooltip without counts, until Aggiorna passes real
    // figures.
    setToolTip(TestoSuggerimento(0, 0));
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(6, 2, 6, 2);
    griglia->setVerticalSpacing(0);
    const auto riga = [&](int r, const QString& titolo, const char* nome, QLabel*& figura,
                          QLabel*& esito) {
        auto* etichetta = new QLabel(titolo, this);
        figura = EtichettaLegale(this, QStringLiteral("lblCostituzione%1").arg(QLatin1String(nome)),
                                 titolo);
        esito = EtichettaLegale(this, QStringLiteral("lblEsito%1").arg(QLatin1String(nome)),
                                QStringLiteral("Esito ") + titolo.toLower());
        griglia->addWidget(etichetta, r, 0);
        griglia->addWidget(figura, r, 1);
        griglia->addWidget(esito, r, 2, Qt::AlignRight);
    };
    riga(0, QStringLiteral("Condòmini"), "Teste", lblTeste, lblEsitoTeste);
    riga(1, QStringLiteral("Millesimi"), "Valore", lblValore, lblEsitoValore);
    griglia->setColumnStretch(1, 1);
}

void PannelloCostituzione::Aggiorna(const Elenco<Presente>& presenti,
                                    const QString& separatoreDecimale, const QStringList& persone) {
    const FigureAssemblea f = FigureDa(presenti, persone);
    setToolTip(TestoSuggerimento(f.voci, f.proprietari));
    const Verifica v = VerificaCostituzione(NumeroConvocazione::Seconda, f);
    MostraTestoLetto(lblTeste, TestoTeste(v.teste));
    MostraTestoLetto(lblValore, TestoValore(v.valore, separatoreDecimale));
    MostraEsito(lblEsitoTeste, v.teste.Soddisfatto(), TestoEsito(v.teste.Soddisfatto()));
    MostraEsito(lblEsitoValore, v.valore.Soddisfatto(), TestoEsito(v.valore.Soddisfatto()));
    raggiunta_ = v.Soddisfatta();
}
