#include "FIODG.h"

#include "Assemblee.h"
#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
// "Ordine del giorno dell'assemblea"
constexpr const char* kTitolo = "^j{O43Q1B&,<w39md`wO07JPP/m30+,`aqv44I";

const QString kDefinire =
    QStringLiteral("DEFINIRE LA VOCE DELL'ORDINE DEL GIORNO PRIMA DI PROSEGUIRE");

TipoNumero TipoDiOpzione(int indice) {
    switch (indice) {
    case 0:
        return TipoNumero::Principale;
    case 1:
        return TipoNumero::SottoVoce;
    default:
        return TipoNumero::Trattino;
    }
}
} // namespace

FIODG::FIODG(Globali& g, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore), g_(g),
      ed_(g.VociODG, g.VoceTagliata, g.StatoModificaODG) {
    setObjectName(QStringLiteral("FIODG"));
    ImpostaDimensioniTwips(9720, 7080);
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    const QFont carattere = CarattereComandi();

    txtDescrizioneCondominio = new QPlainTextEdit(this);
    txtDescrizioneCondominio->setObjectName(QStringLiteral("txtDescrizioneCondominio"));
    txtDescrizioneCondominio->setReadOnly(true);
    txtDescrizioneCondominio->setFrameShape(QFrame::NoFrame);
    txtDescrizioneCondominio->setFocusPolicy(Qt::NoFocus);
    txtDescrizioneCondominio->setAccessibleName(QStringLiteral("Condominio"));
    txtDescrizioneCondominio->setFont(carattere);
    txtDescrizioneCondominio->viewport()->setAutoFillBackground(false);
    PosizionaTwips(txtDescrizioneCondominio, 120, 120, 9480, 900);

    Frame1 = new QGroupBox(QStringLiteral("Voce "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(carattere);
    PosizionaTwips(Frame1, 120, 1080, 9480, 3960);
    TxtNumeroODG = new QLineEdit(Frame1);
    TxtNumeroODG->setObjectName(QStringLiteral("TxtNumeroODG"));
    TxtNumeroODG->setReadOnly(true);
    TxtNumeroODG->setMaxLength(6);
    TxtNumeroODG->setFocusPolicy(Qt::NoFocus);
    TxtNumeroODG->installEventFilter(this);
    PosizionaTwips(TxtNumeroODG, 240, 360, 960, 375);
    txtTestoODG = new QPlainTextEdit(Frame1);
    txtTestoODG->setObjectName(QStringLiteral("txtTestoODG"));
    txtTestoODG->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    txtTestoODG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTestoODG->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtTestoODG->setTabChangesFocus(true);
    AccettaSolo1252(txtTestoODG);
    PosizionaTwips(txtTestoODG, 1320, 360, 7980, 3450);
    connect(txtTestoODG, &QPlainTextEdit::textChanged, this, [this] {
        // The box takes at most 640 characters, as typed or pasted.
        const QString t = txtTestoODG->toPlainText();
        if (t.size() > LunghezzaTesto) {
            QTextCursor c = txtTestoODG->textCursor();
            const int pos = std::min(c.position(), LunghezzaTesto);
            txtTestoODG->setPlainText(t.left(LunghezzaTesto));
            c = txtTestoODG->textCursor();
            c.setPosition(pos);
            txtTestoODG->setTextCursor(c);
            return;
        }
        CheckButtonEnable();
    });

    Frame2 = new QGroupBox(QStringLiteral(" Tipo indicazione voce "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(carattere);
    PosizionaTwips(Frame2, 120, 5160, 4680, 855);
    static const char* const tipi[] = {"x)", "x.x)", "-"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(tipi[i]), Frame2);
        o->setObjectName(QStringLiteral("optNumeroODG_%1").arg(i));
        PosizionaTwips(o, 240 + i * 1500, 360, 1320, 375);
        connect(o, &QRadioButton::clicked, this, [this, i] { SceltaNumero(i); });
        optNumeroODG[i] = o;
    }

    Frame3 = new QGroupBox(QStringLiteral("Voce soggetta a votazione"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFont(carattere);
    PosizionaTwips(Frame3, 4920, 5160, 4680, 855);
    static const char* const voti[] = {"Si", "No"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(voti[i]), Frame3);
        o->setObjectName(QStringLiteral("optVotoSiNo_%1").arg(i));
        PosizionaTwips(o, 480 + i * 1800, 360, 1320, 375);
        connect(o, &QRadioButton::clicked, this, [this, i] { SceltaVoto(i); });
        optVotoSiNo[i] = o;
    }

    static const char* const comandi[] = {"Successivo",     "Precedente", "Elimina voce",
                                          "Inserisci voce", "Registra",   "Annulla"};
    for (int i = 0; i < 6; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("btnOrdineDelGiorno_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 120 + i * 1590, 6240, 1500, 555);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        btnOrdineDelGiorno[i] = b;
    }

    // Loading.
    const QString condominio = g_.AssembleaCorrente.Condominio.Pulito();
    if (!condominio.isEmpty() &&
        LeggiScriviRigheCondominio(g_, ModoLeggi,
                                   g_.CartellaCondominii + QLatin1Char('/') + condominio)) {
        QStringList righe;
        for (const RigaDescrizione& r : g_.RigheCondominio)
            if (!r.Testo.Vuoto()) righe << r.Testo.Pulito();
        txtDescrizioneCondominio->setPlainText(righe.join(QLatin1Char('\n')));
    }
    StatoModificaODG& stato = g_.StatoModificaODG;
    if (stato.InModifica != 0) {
        g_.VociODGOriginali = g_.VociODG;
        // Nothing left to change (an empty agenda, or every item already dealt with):
        // a new item at the end is where editing starts.
        if (stato.PrimaVoceModificabile < 1) stato.PrimaVoceModificabile = 1;
        while (g_.VociODG.n() < stato.PrimaVoceModificabile)
            g_.VociODG.Aggiungi(VoceVuota());
        ed_.punt = stato.PrimaVoceModificabile;
        btnOrdineDelGiorno[Registra]->setText(QStringLiteral("Fine modifica"));
    } else {
        stato.PrimaVoceModificabile = 1;
        ed_.punt = 1;
        g_.VociODG.Svuota();
        g_.VociODG.Aggiungi(VoceVuota());
        for (int i : {Precedente, InserisciVoce, EliminaVoce})
            btnOrdineDelGiorno[i]->setEnabled(false);
    }
    MostraVoce();
    vociAllApertura_ = g_.VociODG;
}

bool FIODG::ModificheNonRegistrate() const {
    if (modificheCatena_) return true;
    Elenco<VoceODG> voci = g_.VociODG;
    if (ed_.punt >= 1 && ed_.punt <= voci.n()) voci[ed_.punt].Testo = TestoMostrato();
    return !(voci == vociAllApertura_);
}

QString FIODG::TestoMostrato() const {
    // The file keeps the line breaks as CR LF.
    return txtTestoODG->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void FIODG::MostraVoce() {
    const VoceODG& v = ed_.Corrente();
    QString testo = v.Testo.Pulito();
    txtTestoODG->setPlainText(testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TxtNumeroODG->setText(v.Numero.Pulito());
    const QString voto = v.Votazione.Pulito();
    if (voto == QLatin1String("S")) optVotoSiNo[0]->setChecked(true);
    if (voto == QLatin1String("N")) optVotoSiNo[1]->setChecked(true);
    // The kind options follow the item shown, so that a click on them always means a change.
    switch (AnalizzaNumero(v.Numero.Pulito()).tipo) {
    case TipoNumero::Trattino:
        optNumeroODG[2]->setChecked(true);
        break;
    case TipoNumero::SottoVoce:
        optNumeroODG[1]->setChecked(true);
        break;
    default:
        optNumeroODG[0]->setChecked(true);
        break;
    }
}

void FIODG::SalvaVoceCorrente() {
    ed_.SalvaVoceCorrente(TestoMostrato(), TxtNumeroODG->text(), optVotoSiNo[0]->isChecked());
}

void FIODG::CheckButtonEnable() {
    const StatoComandiODG s =
        ::CheckButtonEnable(g_.VociODG, ed_.punt, g_.StatoModificaODG, TestoMostrato());
    if (s.inserisci) btnOrdineDelGiorno[InserisciVoce]->setEnabled(*s.inserisci);
    btnOrdineDelGiorno[Precedente]->setEnabled(s.precedente);
    btnOrdineDelGiorno[EliminaVoce]->setEnabled(s.elimina);
}

void FIODG::Avviso(const QString& testo) {
    Messaggio(testo, StileMsg::Esclamazione);
    txtTestoODG->setFocus();
}

void FIODG::SceltaVoto(int indice) {
    ed_.Corrente().Votazione = indice == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

void FIODG::SceltaNumero(int indice) {
    optNumeroODG[indice]->setChecked(true);
    ed_.ImpostaTipo(TipoDiOpzione(indice));
    TxtNumeroODG->setText(ed_.Corrente().Numero.Pulito());
}

void FIODG::Premi(int indice) {
    if (indice == Annulla) {
        if (g_.StatoModificaODG.InModifica != 0) g_.VociODG = g_.VociODGOriginali;
        Chiudi();
        return;
    }
    SalvaVoceCorrente();
    switch (indice) {
    case Successivo:
        if (PulisciStringa(txtTestoODG->toPlainText()).isEmpty()) {
            Avviso(kDefinire);
            return;
        }
        ed_.Successivo();
        MostraVoce();
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    case Precedente:
        if (!ed_.Precedente()) {
            btnOrdineDelGiorno[Precedente]->setEnabled(false);
            return;
        }
        MostraVoce();
        CheckButtonEnable();
        break;
    case EliminaVoce:
        if (g_.StatoModificaODG.PrimaVoceModificabile >= ed_.punt) return;
        ed_.EliminaVoce();
        RinumeraVoci(g_.VociODG);
        MostraVoce();
        CheckButtonEnable();
        break;
    case InserisciVoce: {
        if (ed_.CorrenteVuota()) {
            Avviso(kDefinire);
            return;
        }
        bool prima = false;
        if (ed_.ChiedePosizione()) {
            // The question stands over the frame of numbering kinds.
            ComandiSospesi sospesi(btnOrdineDelGiorno);
            prima = g_.MostraMessaggio(QStringLiteral("Vuoi inserire la nuova voce\r\n"
                                                      "prima di quella mostrata ?"),
                                       StileMsg::SiNo + StileMsg::Domanda,
                                       QStringLiteral("INSERIMENTO VOCE"),
                                       Frame2->mapToGlobal(QPoint(0, 0))) == RispostaMsg::Si;
        }
        ed_.InserisciVoce(prima);
        MostraVoce();
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    }
    case Registra:
        switch (ed_.PreparaRegistrazione()) {
        case EditorODG::Esito::NessunaVoce:
            Avviso(QStringLiteral("NON E' STATO IMPOSTATO NESSUN ORDINE DEL GIORNO"));
            return;
        case EditorODG::Esito::PrimaVoceVuota:
            Avviso(kDefinire);
            return;
        case EditorODG::Esito::Pronta:
            break;
        }
        MostraVoce();
        bool scritta;
        {
            ComandiSospesi sospesi(btnOrdineDelGiorno);
            scritta = RegistraAssemblea(g_);
        }
        // A failed write keeps the window and the agenda typed so far.
        if (scritta) {
            Chiudi(QDialog::Accepted);
            return;
        }
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    default:
        break;
    }
}

bool FIODG::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());
        CheckButtonEnable();
        txtTestoODG->setFocus();
    }
    return FinestraZelmora::event(e);
}

bool FIODG::eventFilter(QObject* o, QEvent* e) {
    if (o == TxtNumeroODG && e->type() == QEvent::MouseButtonPress) {
        txtTestoODG->setFocus();
        return true;
    }
    return FinestraZelmora::eventFilter(o, e);
}
