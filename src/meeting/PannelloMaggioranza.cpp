/*
 * Lets the chairman choose the majority an item needs and shows whether the favourable votes reach
 * it. The constructor fills the chooser with one item per majority code, storing the code as item
 * data. It stacks the figures, verdicts and warning in one box layout, which ImpostaCompatto turns
 * between a column and a row. ImpostaMaggioranza sets the choice silently, while a user's choice
 * emits MaggioranzaScelta. Aggiorna evaluates the current choice with FigureDa and
 * ValutaMaggioranza and keeps raggiunta_ and inAttesa_ for Raggiunta and InAttesa.
 */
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
    // Item i is added with code i, so a combo index equals its code. ImpostaMaggioranza sets the
    // index straight from the enum's integer value, so that value must match the code. The
    // dereference expects every code below NumeroMaggioranze to yield a majority.
    for (int codice = 0; codice < NumeroMaggioranze; ++codice) {
        const Maggioranza m = *MaggioranzaDaCodice(codice);
        cboMaggioranza->addItem(NomeMaggioranza(m), codice);
        cboMaggioranza->setItemData(codice, DescrizioneMaggioranza(m), Qt::ToolTipRole);
    }
    // The names are longer than a narrow box: the list shows them whole.
    cboMaggioranza->view()->setMinimumWidth(cboMaggioranza->view()->sizeHintForColumn(0) + 24);
    // QComboBox emits activated only on a user's choice, so setting the index from code never
    // emits MaggioranzaScelta.
    connect(cboMaggioranza, &QComboBox::activated, this, [this] {
        cboMaggioranza->setToolTip(DescrizioneMaggioranza(MaggioranzaCorrente()));
        Q_EMIT MaggioranzaScelta(MaggioranzaCorrente());
    });
    cboMaggioranza->setToolTip(DescrizioneMaggioranza(Maggioranza::Ordinaria));

    lblTeste = EtichettaLegale(this, QStringLiteral("lblMaggioranzaTeste"),
                               QStringLiteral("Favorevoli per teste"));
    lblValore = EtichettaLegale(this, QStringLiteral("lblMaggioranzaValore"),
                                QStringLiteral("Favorevoli per millesimi"));
    lblEsitoTeste = EtichettaLegale(this, QStringLiteral("lblMaggioranzaEsitoTeste"),
                                    QStringLiteral("Esito per teste"));
    lblEsitoValore = EtichettaLegale(this, QStringLiteral("lblMaggioranzaEsitoValore"),
                                     QStringLiteral("Esito per millesimi"));
    lblEsito = EtichettaLegale(this, QStringLiteral("lblMaggioranzaEsito"),
                               QStringLiteral("Esito della maggioranza"));
    lblAvviso = EtichettaLegale(this, QStringLiteral("lblMaggioranzaAvviso"),
                                QStringLiteral("Avviso sui contrari"));
    for (QLabel* l : {lblTeste, lblValore, lblAvviso})
        l->setWordWrap(true);

    disposizione_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    disposizione_->setContentsMargins(6, 2, 6, 4);
    disposizione_->setSpacing(2);
    disposizione_->addWidget(cboMaggioranza);
    disposizione_->addWidget(lblTeste);
    disposizione_->addWidget(lblEsitoTeste, 0, Qt::AlignRight);
    disposizione_->addWidget(lblValore);
    disposizione_->addWidget(lblEsitoValore, 0, Qt::AlignRight);
    disposizione_->addWidget(lblEsito);
    disposizione_->addWidget(lblAvviso);
    disposizione_->addStretch(1);
}

void PannelloMaggioranza::ImpostaMaggioranza(Maggioranza m) {
    // The blocker silences the combo's own signals, such as currentIndexChanged, while an item's
    // stored choice is loaded.
    const QSignalBlocker blocco(cboMaggioranza);
    cboMaggioranza->setCurrentIndex(static_cast<int>(m));
    cboMaggioranza->setToolTip(DescrizioneMaggioranza(m));
}

Maggioranza PannelloMaggioranza::MaggioranzaCorrente() const {
    // A code that MaggioranzaDaCodice does not recognise falls back to Ordinaria.
    return MaggioranzaDaCodice(cboMaggioranza->currentData().toInt())
        .value_or(Maggioranza::Ordinaria);
}

void PannelloMaggioranza::Aggiorna(const Elenco<Presente>& presenti,
                                   const QString& separatoreDecimale, bool inVotazione,
                                   const QStringList& persone) {
    cboMaggioranza->setEnabled(inVotazione);
    // Outside a vote every label is emptied and the state goes back to pending and not reached, so
    // Raggiunta stays false until a vote is evaluated.
    if (!inVotazione) {
        raggiunta_ = false;
        inAttesa_ = true;
        for (QLabel* l : {lblTeste, lblValore, lblEsitoTeste, lblEsitoValore, lblEsito, lblAvviso})
            MostraNeutro(l, QString());
        lblEsito->setToolTip(QString());
        return;
    }
    const Maggioranza m = MaggioranzaCorrente();
    const FigureAssemblea f = FigureDa(presenti, persone);
    const EsitoMaggioranza e = ValutaMaggioranza(m, f);
    const Verifica& v = e.verifica;
    // Four fifths and unanimity count every participant; the others the attendees.
    const bool suTutti = m == Maggioranza::DestinazioneUso || m == Maggioranza::Unanimita;
    const QString teste =
        QStringLiteral("Favorevoli ") +
        TestoTeste(v.teste, suTutti ? QStringLiteral("condòmini") : QStringLiteral("intervenuti"));
    const QString valore =
        QStringLiteral("Millesimi %1").arg(TestoValore(v.valore, separatoreDecimale));
    MostraTestoLetto(lblTeste, teste);
    MostraTestoLetto(lblValore, valore);
    inAttesa_ = e.inAttesa;
    // The majority counts as reached only when a vote has been given and both tests pass. While
    // the vote is pending, the per-test verdicts are emptied and the overall label shows the
    // waiting text.
    raggiunta_ = !e.inAttesa && v.Soddisfatta();
    // The tooltip gathers the figure lines, then the verdicts and warning, so the compact row
    // still shows the hidden figures on hover.
    QString suggerimento = teste + QLatin1Char('\n') + valore;
    if (e.inAttesa) {
        MostraNeutro(lblEsitoTeste, QString());
        MostraNeutro(lblEsitoValore, QString());
        MostraNeutro(lblEsito, QLatin1String(TestoInAttesaDelVoto));
    } else {
        MostraEsito(lblEsitoTeste, v.teste.Soddisfatto(),
                    QStringLiteral("per teste: ") + TestoEsito(v.teste.Soddisfatto()));
        MostraEsito(lblEsitoValore, v.valore.Soddisfatto(),
                    QStringLiteral("per millesimi: ") + TestoEsito(v.valore.Soddisfatto()));
        MostraEsito(lblEsito, raggiunta_,
                    raggiunta_ ? QStringLiteral("RAGGIUNTA") : QStringLiteral("NON RAGGIUNTA"));
        suggerimento += QLatin1Char('\n') + lblEsitoTeste->text() + QStringLiteral(", ") +
                        lblEsitoValore->text();
    }
    if (e.avvisoContrari) {
        MostraEsito(lblAvviso, false, QString::fromUtf8(TestoAvvisoContrari));
        suggerimento += QLatin1Char('\n') + lblAvviso->text();
    } else {
        MostraNeutro(lblAvviso, QString());
    }
    // This note is added only when FigureDa found duplicates. For example, 12 entries owned by 10
    // people add "(12 voci del registro, 10 persone)".
    if (f.doppioni > 0)
        suggerimento += QStringLiteral("\nUna persona con più unità conta una sola testa "
                                       "(%1 voci del registro, %2 persone).")
                            .arg(f.voci)
                            .arg(f.proprietari);
    lblEsito->setToolTip(suggerimento);
}

void PannelloMaggioranza::ImpostaCompatto(bool compatto) {
    disposizione_->setDirection(compatto ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In a row the chooser takes the room; in a column the figures stay at the top.
    disposizione_->setStretchFactor(cboMaggioranza, compatto ? 1 : 0);
    // The last layout item is the trailing stretch added by the constructor. In a column it pushes
    // the content to the top; in a row it gets zero, so the chooser widens instead.
    disposizione_->setStretch(disposizione_->count() - 1, compatto ? 0 : 1);
    // In a row the verdict (and the warning) stand for the rest: the tooltip holds the figures.
    for (QLabel* l : {lblTeste, lblValore, lblEsitoTeste, lblEsitoValore})
        l->setVisible(!compatto);
}
