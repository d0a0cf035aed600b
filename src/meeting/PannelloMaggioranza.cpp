#include "PannelloMaggioranza.h"

#include "NomiAccessibili.h"
#include "PannelliLegali.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

PannelloMaggioranza::PannelloMaggioranza(QWidget* genitore)
    : GruppoMemorizzato(QStringLiteral(" Maggioranza"), genitore) {
    setObjectName(QStringLiteral("fraMaggioranza"));
    cboMaggioranza = new QComboBox(this);
    cboMaggioranza->setObjectName(QStringLiteral("cboMaggioranza"));
    cboMaggioranza->setAccessibleName(QStringLiteral("Maggioranza"));
    NomeFissoAlCombo(cboMaggioranza);
    cboMaggioranza->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboMaggioranza->setMinimumContentsLength(8);
    for (int codice = 0; codice < NumeroMaggioranze; ++codice) {
        const Maggioranza m = *MaggioranzaDaCodice(codice);
        cboMaggioranza->addItem(NomeMaggioranza(m), codice);
        cboMaggioranza->setItemData(codice, DescrizioneMaggioranza(m), Qt::ToolTipRole);
    }
    // The names are longer than a narrow box: the list shows them whole.
    cboMaggioranza->view()->setMinimumWidth(cboMaggioranza->view()->sizeHintForColumn(0) + 24);
    connect(cboMaggioranza, &QComboBox::activated, this, [this] {
        cboMaggioranza->setToolTip(DescrizioneMaggioranza(MaggioranzaCorrente()));
        Q_EMIT MaggioranzaScelta(MaggioranzaCorrente());
    });
    cboMaggioranza->setToolTip(DescrizioneMaggioranza(Maggioranza::Ordinaria));

    lblTeste = EtichettaLegale(this, QStringLiteral("lblMaggioranzaTeste"),
                               QStringLiteral("Favorevoli per teste"));
    lblValore = EtichettaLegale(this, QStringLiteral("lblMaggioranzaValore"),
                                QStringLiteral("Favorevoli per millesimi"));
    lblEsito = EtichettaLegale(this, QStringLiteral("lblMaggioranzaEsito"),
                               QStringLiteral("Esito della maggioranza"));
    for (QLabel* l : {lblTeste, lblValore})
        l->setWordWrap(true);

    disposizione_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    disposizione_->setContentsMargins(6, 2, 6, 4);
    disposizione_->setSpacing(2);
    disposizione_->addWidget(cboMaggioranza);
    disposizione_->addWidget(lblTeste);
    disposizione_->addWidget(lblValore);
    disposizione_->addWidget(lblEsito);
    disposizione_->addStretch(1);
}

void PannelloMaggioranza::ImpostaMaggioranza(Maggioranza m) {
    const QSignalBlocker blocco(cboMaggioranza);
    cboMaggioranza->setCurrentIndex(static_cast<int>(m));
    cboMaggioranza->setToolTip(DescrizioneMaggioranza(m));
}

Maggioranza PannelloMaggioranza::MaggioranzaCorrente() const {
    return MaggioranzaDaCodice(cboMaggioranza->currentData().toInt())
        .value_or(Maggioranza::Ordinaria);
}

void PannelloMaggioranza::Aggiorna(const Elenco<Presente>& presenti,
                                   const QString& separatoreDecimale, bool inVotazione) {
    cboMaggioranza->setEnabled(inVotazione);
    if (!inVotazione) {
        raggiunta_ = false;
        for (QLabel* l : {lblTeste, lblValore, lblEsito})
            MostraTestoLetto(l, QString());
        lblEsito->setToolTip(QString());
        return;
    }
    const Maggioranza m = MaggioranzaCorrente();
    const Verifica v = VerificaMaggioranza(m, FigureDa(presenti));
    // Four fifths and unanimity count every participant; the others the attendees.
    const bool suTutti = m == Maggioranza::DestinazioneUso || m == Maggioranza::Unanimita;
    const QString teste =
        QStringLiteral("Favorevoli ") +
        TestoTeste(v.teste, suTutti ? QStringLiteral("condòmini") : QStringLiteral("intervenuti"));
    const QString valore =
        QStringLiteral("Millesimi %1").arg(TestoValore(v.valore, separatoreDecimale));
    MostraTestoLetto(lblTeste, teste);
    MostraTestoLetto(lblValore, valore);
    raggiunta_ = v.Soddisfatta();
    MostraEsito(lblEsito, raggiunta_,
                raggiunta_ ? QStringLiteral("RAGGIUNTA") : QStringLiteral("NON RAGGIUNTA"));
    lblEsito->setToolTip(teste + QLatin1Char('\n') + valore);
}

void PannelloMaggioranza::ImpostaCompatto(bool compatto) {
    disposizione_->setDirection(compatto ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In a row the chooser takes the room; in a column the figures stay at the top.
    disposizione_->setStretchFactor(cboMaggioranza, compatto ? 1 : 0);
    disposizione_->setStretch(disposizione_->count() - 1, compatto ? 0 : 1);
    lblTeste->setVisible(!compatto);
    lblValore->setVisible(!compatto);
}
