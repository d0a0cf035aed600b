#include "FVODG.h"

#include "AccessoFile.h"
#include "Caratteri.h"
#include "FVD.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "MaggioranzeScelte.h"
#include "PannelloMaggioranza.h"
#include "TestiVotazione.h"
#include "Twips.h"
#include "VariazioniPresenze.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace {

constexpr double Cm = TwipsPerCm;
// "Zelmora - Votazione dell'ordine del giorno"
constexpr const char* kTitolo = "K}sK4246Zbdp0131pjhpOIK15X&&=7F30whzt4408KSQd,;3612hb";
const QColor kBlu(0, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kRosso(192, 0, 0);
const QColor kGiallo(255, 255, 0);
const QColor kCiano(0, 255, 255);
const QColor kGrigioChiaro(224, 224, 224);
constexpr int kMaxNote = 16000;

QString NoteDaTesto(const QString& testoFinestra) {
    QString t = testoFinestra;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString TestoDaNote(const QString& note) {
    QString t = note;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QLineEdit* CasellaTotale(QWidget* genitore, const char* nome, const QColor& sfondo,
                         const QColor& testo) {
    auto* c = new QLineEdit(QStringLiteral("999,9999"), genitore);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignRight);
    c->setFont(Carattere(QStringLiteral("Times New Roman"), 9.6, true));
    QPalette p = c->palette();
    if (sfondo.isValid()) p.setColor(QPalette::Base, sfondo);
    if (testo.isValid()) p.setColor(QPalette::Text, testo);
    c->setPalette(p);
    return c;
}

QGroupBox* Cornice(QWidget* genitore, const char* nome, const QString& titolo) {
    auto* f = new QGroupBox(titolo, genitore);
    f->setObjectName(QLatin1String(nome));
    return f;
}

} // namespace

FVODG::FVODG(Globali& g, ServiziVotazione servizi, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore, true), g_(g), servizi_(std::move(servizi)) {
    setObjectName(QStringLiteral("FVODG"));
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    g_.ChiudiCatena = 0;
    CreaControlli();

    if (g_.RipresaInCorso == 6) {
        LeggiScriviPresenti(g_, ModoLeggi, g_.Presenti);
        LeggiScriviDelegatiEsterni(g_, ModoLeggi);
        LeggiScriviDeleghe(g_, ModoLeggi);
        QString note;
        LeggiScriviNoteTMP(g_, ModoLeggi, note);
        forzaSalvataggioNote_ = false;
        lunghezzaNoteSalvate_ = static_cast<int>(note.size());
        {
            const QSignalBlocker blocco(TxtNote);
            TxtNote->setPlainText(TestoDaNote(note));
        }
        LeggiScriviODG(g_, ModoLeggi, PercorsoODG(g_), g_.VociODG);
        LeggiScriviStringheGrassettoTMP(g_, ModoLeggi);
        ScriviAvvisoRiavvio(g_);
        g_.RipresaInCorso = 7;
    } else {
        forzaSalvataggioNote_ = true;
        lunghezzaNoteSalvate_ = 0;
        NoteCambiate();
    }

    DisponiControlli();
    SelezionaUnanimita(TipoVoto::Favorevole);
    ImpostaOpzioni(optVotiRimanenti, 0);
    RiempiGriglia();
    voceInVotazione_ = g_.StatoAssemblea.Stato;
    if (voceInVotazione_ == g_.VociODG.n()) cmdAvantiAnnulla[0]->setText(QStringLiteral("Fine"));
    MostraVoceODG();
}

void FVODG::CreaControlli() {
    fraODG = Cornice(this, "fraODG", QStringLiteral(" Argomento ordine del giorno "));
    TxtNumeroODG = new QLineEdit(fraODG);
    TxtNumeroODG->setObjectName(QStringLiteral("TxtNumeroODG"));
    TxtNumeroODG->setReadOnly(true);
    TxtNumeroODG->setMaxLength(6);
    txtTestoODG = new QPlainTextEdit(fraODG);
    txtTestoODG->setObjectName(QStringLiteral("txtTestoODG"));
    txtTestoODG->setReadOnly(true);
    txtTestoODG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdModODG = NuovoComando(fraODG, QStringLiteral("cmdModODG"), QStringLiteral("Modifica"), true);
    connect(cmdModODG, &QPushButton::clicked, this, &FVODG::ModificaODG);

    Frame1 = Cornice(this, "Frame1", QString());
    MSFlexGrid1 = new GrigliaFlex(Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Voti dei presenti"));
    MSFlexGrid1->ImpostaFormato(QStringLiteral("<N°  |<Nome|^D|>Millesimi|^Si |^No|^As|<Delega"));
    const double larghezze[] = {1, 7, 0.5, 1.6, 0.5, 0.5, 0.5, 6.5};
    for (int c = 0; c < 8; ++c)
        MSFlexGrid1->ImpostaLarghezzaColonna(c, larghezze[c] * Cm);
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                MouseSullaGriglia(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::MousePremuto, this,
            [this](int riga, int colonna, Qt::MouseButton pulsante, QPoint) {
                if (pulsante != Qt::LeftButton) return;
                if (!Clic().ClicAccettato(IntervalloClic)) return;
                PremiCella(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::FocusRicevuto, this, [this] { Clic().SegnaAttivazione(); });

    fraNonSoggettoAVotazione = Cornice(Frame1, "fraNonSoggettoAVotazione", QString());
    fraNonSoggettoAVotazione->hide();
    lblNonSoggettoAVotazione = new QLabel(fraNonSoggettoAVotazione);
    lblNonSoggettoAVotazione->setObjectName(QStringLiteral("lblNonSoggettoAVotazione"));
    lblNonSoggettoAVotazione->setFont(Carattere(QStringLiteral("MS Sans Serif"), 18, true));
    lblNonSoggettoAVotazione->setAlignment(Qt::AlignCenter);

    fraMillesimi = Cornice(Frame1, "fraMillesimi", QStringLiteral("Millesimi"));
    const QPalette tavolozza = palette();
    txtTotaleMillesimi[0] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_0",
                                          tavolozza.color(QPalette::Highlight), kGrigioChiaro);
    txtTotaleMillesimi[1] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_1", kCiano, {});
    txtTotaleMillesimi[2] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_2", {}, {});
    fraVotazione = Cornice(Frame1, "fraVotazione", QStringLiteral("Votazione"));
    txtContrari = CasellaTotale(fraVotazione, "txtContrari", kRosso, kGrigioChiaro);
    txtAstenuti = CasellaTotale(fraVotazione, "txtAstenuti", kGiallo, {});
    txtFavorevoli = CasellaTotale(fraVotazione, "txtFavorevoli", kVerde, Qt::white);
    txtTotaleVoti = CasellaTotale(fraVotazione, "txtTotaleVoti", {}, {});

    FraModificaPresenze = Cornice(Frame1, "FraModificaPresenze", QStringLiteral("   Presenti "));
    CmdAggiungiTogli = NuovoComando(FraModificaPresenze, QStringLiteral("CmdAggiungiTogli"),
                                    QStringLiteral("Aggiungi/Togli"), true);
    connect(CmdAggiungiTogli, &QPushButton::clicked, this, &FVODG::AggiungiTogli);

    auto opzioni = [this](QGroupBox* cornice, std::array<QRadioButton*, 5>& arr, const char* nome) {
        auto* gruppo = new QButtonGroup(cornice);
        for (int bit : {1, 2, 4}) {
            auto* o = new QRadioButton(bit == 1   ? QStringLiteral("Si")
                                       : bit == 2 ? QStringLiteral("No")
                                                  : QStringLiteral("Astenuti"),
                                       cornice);
            o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(bit));
            o->setCursor(PuntatoreMano());
            gruppo->addButton(o, bit);
            arr[bit] = o;
        }
    };
    FraUnanimita = Cornice(Frame1, "FraUnanimita", QStringLiteral("Unanimità"));
    opzioni(FraUnanimita, optUnanimita, "optUnanimita");
    CmdUnanimita =
        NuovoComando(FraUnanimita, QStringLiteral("CmdUnanimita"), QStringLiteral("Imposta"), true);
    CmdUnanimita->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(CmdUnanimita, &QPushButton::clicked, this, &FVODG::Unanimita);
    FraVotiRimanenti = Cornice(Frame1, "FraVotiRimanenti", QStringLiteral("Voti Rimanenti"));
    opzioni(FraVotiRimanenti, optVotiRimanenti, "optVotiRimanenti");
    CmdRimanenti = NuovoComando(FraVotiRimanenti, QStringLiteral("CmdRimanenti"),
                                QStringLiteral("Imposta"), true);
    connect(CmdRimanenti, &QPushButton::clicked, this, &FVODG::Rimanenti);
    FraQuorum = Cornice(Frame1, "FraQuorum", QStringLiteral(" Quorum "));
    cmdManca = NuovoComando(FraQuorum, QStringLiteral("cmdManca"), QStringLiteral("Manca"), true);
    connect(cmdManca, &QPushButton::clicked, this, &FVODG::Manca);

    FraNote = Cornice(this, "FraNote", QStringLiteral("  Note "));
    TxtNote = new QPlainTextEdit(FraNote);
    TxtNote->setObjectName(QStringLiteral("TxtNote"));
    TxtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(TxtNote, &QPlainTextEdit::textChanged, this, &FVODG::NoteCambiate);

    Frame5 = Cornice(this, "Frame5", QStringLiteral("    N° presenti + deleghe "));
    txtTotalePresenti = new QLineEdit(Frame5);
    txtTotalePresenti->setObjectName(QStringLiteral("txtTotalePresenti"));
    txtTotalePresenti->setReadOnly(true);
    txtTotalePresenti->setFocusPolicy(Qt::NoFocus);
    txtTotalePresenti->setAlignment(Qt::AlignCenter);

    cmdAvantiAnnulla[0] = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_0"),
                                       QStringLiteral("Avanti ..."), true);
    cmdAvantiAnnulla[1] =
        NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_1"), QStringLiteral("Annulla"), true);
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this, &FVODG::Avanti);
    connect(cmdAvantiAnnulla[1], &QPushButton::clicked, this, &FVODG::Annulla);

    fraMaggioranza = new PannelloMaggioranza(this);
    connect(fraMaggioranza, &PannelloMaggioranza::MaggioranzaScelta, this, [this](Maggioranza m) {
        if (voceInVotazione_ < 1 || voceInVotazione_ > g_.VociODG.n()) return;
        RicordaMaggioranza(g_, voceInVotazione_, g_.VociODG[voceInVotazione_], m);
        AggiornaMaggioranza();
    });

    // The commands inside the small frames use the regular weight, so their captions fit.
    for (QPushButton* b : {CmdAggiungiTogli, CmdUnanimita, CmdRimanenti}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    CmdUnanimita->setIconSize(QSize(Px(180), Px(180)));
}

void FVODG::DisponiControlli() {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1280, 800);
    const double w = std::max(TwipsDaPx(area.width()), 20 * Cm);
    ImpostaDimensioniTwips(w, 14.5 * Cm);
    move(area.topLeft());

    const double largo = w - 0.5 * Cm;
    const double sinistra = 0.25 * Cm;
    PosizionaTwips(fraODG, sinistra, 0.2 * Cm, largo, 1.9 * Cm);
    PosizionaTwips(Frame1, sinistra, 2.1 * Cm, largo, 8.5 * Cm);
    PosizionaTwips(FraNote, sinistra, 10.6 * Cm, largo, 2.4 * Cm);

    // Inside Frame1. The majority panel stands beside the tallies when the grid keeps the
    // room of its columns; in a narrow window it takes the free stretch of the bottom row.
    const double grigliaL = 0.5 * Cm;
    const double pannelloW = std::clamp(largo - 6.3 * Cm - 18.8 * Cm, 5.5 * Cm, 7 * Cm);
    const bool pannelloAccanto = largo - 6.3 * Cm - pannelloW >= 18.8 * Cm;
    const double grigliaW = largo - 6 * Cm - (pannelloAccanto ? pannelloW + 0.3 * Cm : 0);
    PosizionaTwips(MSFlexGrid1, grigliaL, 0.6 * Cm, grigliaW, 6.2 * Cm);
    PosizionaTwips(fraNonSoggettoAVotazione, grigliaL, 0.4 * Cm, grigliaW, 6.2 * Cm);
    const double destraL = grigliaL + grigliaW + 0.5 * Cm;
    PosizionaTwips(fraMillesimi, destraL, 0.4 * Cm, 4.5 * Cm, 2.8 * Cm);
    PosizionaTwips(fraVotazione, destraL, 3.4 * Cm, 4.5 * Cm, 3.2 * Cm);
    double x = grigliaL;
    PosizionaTwips(FraModificaPresenze, x, 6.8 * Cm, 3 * Cm, 1.5 * Cm);
    x += 3.3 * Cm;
    PosizionaTwips(FraUnanimita, x, 6.8 * Cm, 6 * Cm, 1.5 * Cm);
    x += 6.3 * Cm;
    PosizionaTwips(FraVotiRimanenti, x, 6.8 * Cm, 6 * Cm, 1.5 * Cm);
    x += 6.3 * Cm;
    const double destraR = destraL + 4.5 * Cm + (pannelloAccanto ? pannelloW + 0.3 * Cm : 0);
    PosizionaTwips(FraQuorum, x, 6.8 * Cm, std::max(1.5 * Cm, destraR - x), 1.5 * Cm);

    // Frame contents.
    auto etichettaECasella = [](QGroupBox* cornice, QLineEdit* casella, const QString& etichetta,
                                double alto) {
        auto* l = new QLabel(etichetta, cornice);
        PosizionaTwips(l, 0.2 * Cm, alto, 1.8 * Cm, 0.6 * Cm);
        PosizionaTwips(casella, 2.0 * Cm, alto, 2.3 * Cm, 0.6 * Cm);
    };
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[0], QStringLiteral("Presenti"), 0.5 * Cm);
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[1], QStringLiteral("Delega"), 1.25 * Cm);
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[2], QStringLiteral("Totale"), 2.0 * Cm);
    etichettaECasella(fraVotazione, txtContrari, QStringLiteral("Contrari"), 0.5 * Cm);
    etichettaECasella(fraVotazione, txtAstenuti, QStringLiteral("Astenuti"), 1.15 * Cm);
    etichettaECasella(fraVotazione, txtFavorevoli, QStringLiteral("Favorevoli"), 1.8 * Cm);
    etichettaECasella(fraVotazione, txtTotaleVoti, QStringLiteral("Totale"), 2.45 * Cm);
    PosizionaTwips(CmdAggiungiTogli, 0.1 * Cm, 0.5 * Cm, 2.8 * Cm, 0.8 * Cm);
    for (auto* cornice : {&optUnanimita, &optVotiRimanenti}) {
        (*cornice)[1]->setGeometry(RettTwips(0.1 * Cm, 0.6 * Cm, 0.85 * Cm, 0.6 * Cm));
        (*cornice)[2]->setGeometry(RettTwips(0.95 * Cm, 0.6 * Cm, 0.95 * Cm, 0.6 * Cm));
        (*cornice)[4]->setGeometry(RettTwips(1.9 * Cm, 0.6 * Cm, 1.8 * Cm, 0.6 * Cm));
    }
    PosizionaTwips(CmdUnanimita, 3.75 * Cm, 0.5 * Cm, 2.15 * Cm, 0.8 * Cm);
    PosizionaTwips(CmdRimanenti, 3.75 * Cm, 0.5 * Cm, 2.15 * Cm, 0.8 * Cm);
    PosizionaTwips(cmdManca, 0.2 * Cm, 0.5 * Cm,
                   std::max(1.0 * Cm, TwipsDaPx(FraQuorum->width()) - 0.4 * Cm), 0.8 * Cm);

    // Inside fraODG.
    const double modW = 2.35 * Cm;
    PosizionaTwips(TxtNumeroODG, grigliaL, 0.6 * Cm, 1.5 * Cm, 1.1 * Cm);
    const double testoW = largo - grigliaL - 1.5 * Cm - 0.25 * Cm - modW - 0.5 * Cm;
    PosizionaTwips(txtTestoODG, grigliaL + 1.5 * Cm, 0.6 * Cm, testoW, 1.1 * Cm);
    PosizionaTwips(cmdModODG, grigliaL + 1.5 * Cm + testoW + 0.25 * Cm, 0.6 * Cm, modW, 1.1 * Cm);
    PosizionaTwips(TxtNote, grigliaL, 0.8 * Cm, largo - 1 * Cm, 1.3 * Cm);

    const double frame5W = 6 * Cm;
    const double frame5L = sinistra + largo - frame5W;
    PosizionaTwips(Frame5, frame5L, 12.9 * Cm, frame5W, 1.3 * Cm);
    PosizionaTwips(txtTotalePresenti, 0.3 * Cm, 0.5 * Cm, frame5W - 0.6 * Cm, 0.6 * Cm);
    PosizionaTwips(cmdAvantiAnnulla[0], sinistra, 13.3 * Cm, 2.35 * Cm, 0.9 * Cm);
    PosizionaTwips(cmdAvantiAnnulla[1], frame5L - 0.5 * Cm - 2.35 * Cm, 13.3 * Cm, 2.35 * Cm,
                   0.9 * Cm);
    fraMaggioranza->ImpostaCompatto(!pannelloAccanto);
    if (pannelloAccanto)
        PosizionaTwips(fraMaggioranza, sinistra + destraL + 4.8 * Cm, 2.5 * Cm, pannelloW,
                       6.2 * Cm);
    else
        PosizionaTwips(fraMaggioranza, sinistra + 2.85 * Cm, 12.9 * Cm,
                       std::max(1.0 * Cm, frame5L - 3.35 * Cm - 2.35 * Cm - sinistra - 0.5 * Cm),
                       1.3 * Cm);
}

QString FVODG::DidascaliaAvanti() const {
    return cmdAvantiAnnulla[0]->text();
}

void FVODG::AggiornaMaggioranza() {
    fraMaggioranza->Aggiorna(g_.Presenti, g_.SeparatoreDecimale, statoVoce_ == StatoVotazione);
}

void FVODG::ColoraRiga(int riga, int bit) {
    const StileCella normale;
    MSFlexGrid1->ImpostaStile(riga, ColNome, bit ? StileCella{{}, kBlu, false} : normale);
    MSFlexGrid1->ImpostaStile(
        riga, ColSi, bit == TipoVoto::Favorevole ? StileCella{kVerde, Qt::white, false} : normale);
    MSFlexGrid1->ImpostaStile(
        riga, ColNo, bit == TipoVoto::Contrario ? StileCella{kRosso, Qt::white, false} : normale);
    MSFlexGrid1->ImpostaStile(
        riga, ColAs, bit == TipoVoto::Astenuto ? StileCella{kGiallo, Qt::black, false} : normale);
}

void FVODG::Vota(int i, int bit) {
    if (i < 1 || i > g_.Presenti.n()) return;
    g_.Presenti[i].Voto = VotoDelBit(bit);
    const int riga = MSFlexGrid1->RigaCorrente();
    if (riga >= 1 && riga < MSFlexGrid1->Righe()) ColoraRiga(riga, bit);
}

void FVODG::RiempiGriglia() {
    for (Presente& p : g_.Presenti)
        p.DetieneDeleghe = 0;
    for (const Delega& d : g_.Deleghe)
        if (d.NumeroDelegato >= 1 && d.NumeroDelegato <= g_.Presenti.n())
            g_.Presenti[d.NumeroDelegato].DetieneDeleghe = 1;

    MSFlexGrid1->ImpostaRidisegno(false);
    g_.RigheVotazione.Svuota();
    int r = 0;
    for (int i = 1; i <= g_.Presenti.n(); ++i) {
        const Presente& p = g_.Presenti[i];
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        ++r;
        if (MSFlexGrid1->Righe() <= r) MSFlexGrid1->ImpostaRighe(r + 1);
        MSFlexGrid1->ImpostaTesto(r, ColNumero, QString::number(r));
        MSFlexGrid1->ImpostaTesto(r, ColNome, p.Nome.Pulito());
        MSFlexGrid1->ImpostaTesto(r, ColD, p.DetieneDeleghe ? QStringLiteral("X") : QString());
        MSFlexGrid1->ImpostaTesto(r, ColMillesimi,
                                  TestoMillesimi(p.Millesimi, g_.SeparatoreDecimale));
        MSFlexGrid1->ImpostaTesto(r, ColDelega, p.Delegato.Pulito());
        MSFlexGrid1->ImpostaRigaCorrente(r);
        ColoraRiga(r, BitDelVoto(p.Voto.Pulito()));
        g_.RigheVotazione.Aggiungi(i);
    }
    MSFlexGrid1->ImpostaRighe(r + 1);
    MSFlexGrid1->ImpostaRidisegno(true);
    CalcolaTotali();

    if (!testoVariazioni_.isEmpty()) {
        QString frase =
            FraseVariazioni(testoVariazioni_,
                            QLocale().toString(g_.orologio->Adesso().time(), QLocale::ShortFormat),
                            txtTotaleMillesimi[2]->text());
        testoVariazioni_.clear();
        if (!PulisciStringa(NoteDaTesto(TxtNote->toPlainText())).isEmpty())
            frase = QStringLiteral("\r\n") + frase;
        AggiungiAlleNote(frase);
    }
}

void FVODG::CalcolaTotali() {
    totali_ = ::CalcolaTotali(g_.Presenti);
    if (totali_.TipiVotoUsati != 0) {
        SelezionaUnanimita(0);
        ImpostaOpzioni(optVotiRimanenti, OpzioneVotiRimanenti(totali_.TipiVotoUsati));
    }
    const QString& sep = g_.SeparatoreDecimale;
    txtTotaleMillesimi[0]->setText(TestoMillesimi(totali_.Presenti, sep));
    txtTotaleMillesimi[1]->setText(TestoMillesimi(totali_.Delega, sep));
    txtTotaleMillesimi[2]->setText(TestoMillesimi(totali_.Totale, sep));
    txtFavorevoli->setText(TestoMillesimi(totali_.Favorevoli, sep));
    txtContrari->setText(TestoMillesimi(totali_.Contrari, sep));
    txtAstenuti->setText(TestoMillesimi(totali_.Astenuti, sep));
    txtTotaleVoti->setText(TestoMillesimi(totali_.TotaleVoti, sep));
    txtTotalePresenti->setText(TestoTotalePresenti(totali_, sep));
    AggiornaMaggioranza();
    LeggiScriviPresenti(g_, ModoScrivi, g_.Presenti);
}

void FVODG::MostraVoceODG() {
    if (voceInVotazione_ < 1 || voceInVotazione_ > g_.VociODG.n()) return;
    const VoceODG& voce = g_.VociODG[voceInVotazione_];
    fraMaggioranza->ImpostaMaggioranza(
        MaggioranzaScelta(g_.CartellaAssembleaInCorso, voceInVotazione_, voce));
    TxtNumeroODG->setText(voce.Numero.Pulito());
    txtTestoODG->setPlainText(TestoDaNote(voce.Testo.Pulito()).left(640));
    if (voce.Votazione.Pulito() == QLatin1String("S")) {
        statoVoce_ = StatoVotazione;
        AbilitaVotazione();
    } else {
        statoVoce_ = StatoNonSoggetta;
        cmdManca->setText(QStringLiteral("Manca"));
        cmdManca->setEnabled(false);
        lblNonSoggettoAVotazione->setText(QStringLiteral("Voce non soggetta ") +
                                          QStringLiteral("a votazione.") +
                                          QStringLiteral("\n\nFare click su '") +
                                          DidascaliaAvanti() + QStringLiteral("' per proseguire."));
        SospendiVotazione();
    }
}

void FVODG::ImpostaComandiVoto(bool abilitati) {
    CmdAggiungiTogli->setEnabled(abilitati);
    CmdUnanimita->setEnabled(abilitati);
    CmdRimanenti->setEnabled(abilitati);
    for (int bit : {1, 2, 4}) {
        optUnanimita[bit]->setEnabled(abilitati);
        optVotiRimanenti[bit]->setEnabled(abilitati);
    }
}

void FVODG::AbilitaVotazione() {
    MSFlexGrid1->setEnabled(true);
    MSFlexGrid1->show();
    cmdManca->setText(QStringLiteral("Manca"));
    cmdManca->setEnabled(true);
    fraNonSoggettoAVotazione->hide();
    ImpostaComandiVoto(true);
    AggiornaMaggioranza();
}

void FVODG::SospendiVotazione() {
    MSFlexGrid1->setEnabled(false);
    lblNonSoggettoAVotazione->setGeometry(fraNonSoggettoAVotazione->rect());
    MSFlexGrid1->hide();
    fraNonSoggettoAVotazione->show();
    ImpostaComandiVoto(false);
    AggiornaMaggioranza();
}

void FVODG::SelezionaUnanimita(int bit) {
    ImpostaOpzioni(optUnanimita, bit);
}

void FVODG::ImpostaOpzioni(std::array<QRadioButton*, 5>& opzioni, int bit) {
    // An exclusive group cannot be emptied while exclusive.
    QButtonGroup* gruppo = opzioni[1]->group();
    gruppo->setExclusive(false);
    for (int b : {1, 2, 4})
        opzioni[b]->setChecked(b == bit);
    gruppo->setExclusive(true);
}

int FVODG::OpzioneScelta(const std::array<QRadioButton*, 5>& opzioni) const {
    for (int b : {1, 2, 4})
        if (opzioni[b]->isChecked()) return b;
    return 0;
}

void FVODG::ImpostaVotoATutti(int bit, bool soloSenzaVoto) {
    if (bit == 0) return;
    MSFlexGrid1->ImpostaRidisegno(false);
    for (int r = 1; r < MSFlexGrid1->Righe() && r <= g_.RigheVotazione.n(); ++r) {
        const int i = g_.RigheVotazione[r];
        if (soloSenzaVoto && BitDelVoto(g_.Presenti[i].Voto.Pulito()) != 0) continue;
        MSFlexGrid1->ImpostaRigaCorrente(r);
        MSFlexGrid1->ImpostaColonnaCorrente(bit == 1 ? ColSi : bit == 2 ? ColNo : ColAs);
        g_.PresenteCorrente = i;
        Vota(i, bit);
    }
    MSFlexGrid1->ImpostaRidisegno(true);
    CalcolaTotali();
}

void FVODG::Unanimita() {
    const int bit = OpzioneScelta(optUnanimita);
    if (bit != 0) ImpostaVotoATutti(bit, false);
}

void FVODG::Rimanenti() {
    const int bit = OpzioneScelta(optVotiRimanenti);
    if (bit != 0) ImpostaVotoATutti(bit, true);
}

void FVODG::Manca() {
    if (statoVoce_ == StatoVotazione) {
        statoVoce_ = StatoQuorumMancante;
        cmdManca->setText(QStringLiteral("Sufficente"));
        lblNonSoggettoAVotazione->setText(
            QStringLiteral("MANCA IL QUORUM.\n\nFare click su '") + DidascaliaAvanti() +
            QStringLiteral("' per proseguire\n\no su '") + QStringLiteral("Sufficente") +
            QStringLiteral("' per ripristinare."));
        SospendiVotazione();
    } else if (statoVoce_ == StatoQuorumMancante) {
        statoVoce_ = StatoVotazione;
        AbilitaVotazione();
    } else {
        cmdManca->setText(QStringLiteral("Manca"));
        cmdManca->setEnabled(false);
    }
}

void FVODG::MouseSullaGriglia(int riga, int colonna) {
    if (riga < 1) {
        MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        return;
    }
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    const bool conX = MSFlexGrid1->Testo(riga, ColD) == QLatin1String("X");
    if ((colonna == ColNome && conX) || colonna == ColSi || colonna == ColNo || colonna == ColAs) {
        MSFlexGrid1->ImpostaColonnaCorrente(colonna);
        MSFlexGrid1->ImpostaPuntatore(PuntatoreMano());
    } else {
        MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
    }
}

void FVODG::PremiCella(int riga, int colonna) {
    if (riga < 1 || riga > g_.RigheVotazione.n()) return;
    const int i = g_.RigheVotazione[riga];
    g_.PresenteCorrente = i;
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    if (colonna == ColNome) {
        if (g_.Presenti[i].DetieneDeleghe != 1) return;
        // Just under the clicked row.
        const QRect cella = MSFlexGrid1->RettangoloCella(riga, ColNome);
        const QPoint sotto = MSFlexGrid1->mapToGlobal(QPoint(0, cella.top() + 2 * cella.height()));
        FVD finestra(g_, this);
        finestra.move(mapToGlobal(QPoint(Frame1->x(), 0)).x(), sotto.y());
        Apri(finestra);
        CalcolaTotali();
        RiempiGriglia();
        CalcolaTotali();
    } else if (colonna == ColSi || colonna == ColNo || colonna == ColAs) {
        MSFlexGrid1->ImpostaColonnaCorrente(colonna);
        Vota(i, colonna == ColSi   ? TipoVoto::Favorevole
                : colonna == ColNo ? TipoVoto::Contrario
                                   : TipoVoto::Astenuto);
        CalcolaTotali();
    }
}

void FVODG::NoteCambiate() {
    QString testo = TxtNote->toPlainText();
    if (testo.size() > kMaxNote) {
        // The box holds at most 16000 characters, as the notes file is read back.
        const QSignalBlocker blocco(TxtNote);
        TxtNote->setPlainText(testo.left(kMaxNote));
        TxtNote->moveCursor(QTextCursor::End);
        testo = TxtNote->toPlainText();
    }
    QString t = PulisciStringa(NoteDaTesto(testo));
    if (!forzaSalvataggioNote_ && std::abs(t.size() - lunghezzaNoteSalvate_) <= 20) return;
    LeggiScriviNoteTMP(g_, ModoScrivi, t);
    forzaSalvataggioNote_ = false;
    lunghezzaNoteSalvate_ = static_cast<int>(t.size());
}

void FVODG::SalvaNoteForzate() {
    forzaSalvataggioNote_ = true;
    NoteCambiate();
}

void FVODG::AggiungiAlleNote(const QString& testo) {
    if (g_.RipresaInCorso != 6) forzaSalvataggioNote_ = true;
    QTextCursor cursore = TxtNote->textCursor();
    cursore.movePosition(QTextCursor::End);
    cursore.insertText(TestoDaNote(testo));
    TxtNote->setTextCursor(cursore);
    TxtNote->ensureCursorVisible();
}

void FVODG::AggiungiTogli() {
    // The new attendance, the proxies and the sentence in the notes: one step.
    PassoAtomico passo(g_, g_.CartellaAssembleaInCorso);
    const Elenco<Presente> prima = g_.Presenti;
    if (servizi_.VariazioniPresenze) {
        ConComandiSospesi([&] { servizi_.VariazioniPresenze(this); });
    }
    testoVariazioni_ = CostruisciTestoVariazioni(prima, g_.Presenti);
    RiempiGriglia();
}

void FVODG::ModificaODG() {
    g_.StatoModificaODG.InModifica = 1;
    g_.StatoModificaODG.PrimaVoceModificabile = static_cast<int16_t>(voceInVotazione_);
    g_.StatoModificaODG.VoceCorrente = static_cast<int16_t>(voceVotataPrima_);
    if (servizi_.ModificaODG) {
        ConComandiSospesi([&] { servizi_.ModificaODG(this, Frame1->mapToGlobal(QPoint(0, 0))); });
    }
    if (voceInVotazione_ == g_.VociODG.n())
        cmdAvantiAnnulla[0]->setText(QStringLiteral("Fine"));
    else
        cmdAvantiAnnulla[0]->setText(QStringLiteral("Avanti ..."));
    MostraVoceODG();
}

void FVODG::Avanti() {
    if (voceInVotazione_ < 1 || voceInVotazione_ > g_.VociODG.n()) return;
    if (statoVoce_ == StatoVotazione && !TuttiHannoVotato(g_.Presenti)) {
        Messaggio(QStringLiteral("PER PROSEGUIRE E' NECESSARIO DEFINIRE TUTTI I VOTI"),
                  StileMsg::Ok | StileMsg::Esclamazione, QStringLiteral("ATTENZONE !"));
        return;
    }
    bool fine = false;
    {
        // The item in the minutes, the new state, the emptied notes and votes: one step,
        // on disk whole or not at all.
        PassoAtomico passo(g_, g_.CartellaAssembleaInCorso);
        const VoceODG voce = g_.VociODG[voceInVotazione_];
        const QString note = NoteDaTesto(TxtNote->toPlainText());
        switch (statoVoce_) {
        case StatoVotazione:
            ScriviRisultatoVotazione(g_, voce, note, totali_);
            break;
        case StatoQuorumMancante: {
            AggiuntaVerbale a = TestoVoceVerbale(voce, note);
            a.Accoda(TestoRinvio());
            ScriviNelVerbale(g_, a);
            break;
        }
        default:
            ScriviVoceVerbale(g_, voce, note);
            break;
        }
        voceVotataPrima_ = voceInVotazione_;
        ++voceInVotazione_;
        fine = voceInVotazione_ > g_.VociODG.n();
        if (fine) {
            ScriviChiusuraVerbale(g_, g_.orologio->Adesso().time());
            g_.StatoAssemblea.Stato = static_cast<int16_t>(-(g_.VociODG.n() + 1));
            LeggiScriviStato(g_, ModoScrivi);
        } else {
            ProssimaVoce();
        }
    }
    if (fine) ChiudiAssemblea();
}

void FVODG::ProssimaVoce() {
    g_.StatoAssemblea.Stato = static_cast<int16_t>(voceInVotazione_);
    LeggiScriviStato(g_, ModoScrivi);
    {
        const QSignalBlocker blocco(TxtNote);
        TxtNote->clear();
    }
    SalvaNoteForzate();
    if (voceInVotazione_ == g_.VociODG.n()) cmdAvantiAnnulla[0]->setText(QStringLiteral("Fine"));
    MostraVoceODG();
    MSFlexGrid1->ImpostaRidisegno(false);
    for (int r = 1; r < MSFlexGrid1->Righe() && r <= g_.RigheVotazione.n(); ++r) {
        MSFlexGrid1->ImpostaRigaCorrente(r);
        CancellaVoto(g_.RigheVotazione[r]);
    }
    MSFlexGrid1->ImpostaRidisegno(true);
    CalcolaTotali();
    SelezionaUnanimita(TipoVoto::Favorevole);
}

void FVODG::ChiudiAssemblea() {
    if (servizi_.EditorVerbale) {
        ConComandiSospesi([&] { servizi_.EditorVerbale(this); });
    }
    g_.ChiudiCatena = 1;
    Chiudi(QDialog::Accepted);
}

void FVODG::Annulla() {
    if (g_.ChiudiCatena == 1) {
        Chiudi();
        return;
    }
    const int risposta = Messaggio(
        QStringLiteral("I DATI IMPOSTATI FINORA SONO ARCHIVIATI NEL FILE:\r\n\r\n") +
            g_.FileVerbaleTXT + QStringLiteral("\r\n\r\nSI VUOLE DAVVERO ANNULLARE ?\r\n"),
        StileMsg::SiNo | StileMsg::Domanda, QStringLiteral("ANNULLAMENTO ASSEMBLEA"));
    if (risposta != RispostaMsg::Si) return;
    g_.ChiudiCatena = 1;
    Chiudi();
}
