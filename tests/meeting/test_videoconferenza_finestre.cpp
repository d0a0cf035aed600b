// The windows of a meeting held by videoconference or mixed: the roll call's column of the
// connections (click and key), the presence changes that record a connection dropping and
// coming back, and the vote by name of those connected.
#include "AssembleaInCorso.h"
#include "FAA.h"
#include "FAN.h"
#include "FMP.h"
#include "FVODG.h"
#include "GrigliaPresenze.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "ProvaAppello.h"
#include "RecordDiProva.h"
#include "SupportoFinestre.h"
#include "Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace C = ColonnaPresenze;

ModalitaAssemblea Mista() {
    return ModalitaMista(QStringLiteral("https://meet.jit.si/Esempio"),
                         QStringLiteral("15-11-2001"));
}

class Videoconferenza : public ::testing::Test {
  protected:
    void Prepara(const ModalitaAssemblea& modo) {
        PreparaAppello(a, m, false, {QStringLiteral("Bilancio"), QStringLiteral("Lavori")});
        m.ImpostaSvolgimento(modo);
        ASSERT_TRUE(m.Inizia(a.g.Proprietari, a.g.StatoAssemblea));
    }
    std::unique_ptr<FAA> Appello() {
        ServiziAppello s;
        s.SelezioneAssemblea = [](QWidget*) { return true; };
        auto f = std::make_unique<FAA>(m, a.messaggi, a.g.Clic(), s);
        EXPECT_TRUE(f->Carica());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The voting of item 1, Neri Piero (5) connected with Caio Antonina's proxy (3), Blu
    // Celeste (2) connected, Sempronio Guido (7) in the room.
    std::unique_ptr<FVODG> Votazione(ServiziVotazione servizi = {}) {
        Prepara(Mista());
        m.ImpostaCollegamento(5, true);
        m.DaiDelega(3, {QStringLiteral("Neri Piero"), 5});
        m.ImpostaCollegamento(2, true);
        m.Arriva(7);
        AggiuntaVerbale apertura;
        apertura.record << QStringLiteral("APERTURA");
        m.ApriVerbale(apertura, true);
        m.ImpostaODG(a.g.VociODG);
        return std::make_unique<FVODG>(m, a.messaggi, a.g.Clic(), std::move(servizi));
    }
    void Clic(FinestraPresenze& f, int riga, int colonna) {
        a.orologio.secondi += 1;
        if (auto* fmp = dynamic_cast<FMP*>(&f))
            fmp->PremutoSullaGriglia(riga, colonna, Qt::LeftButton);
        else
            static_cast<FAA&>(f).PremutoSullaGriglia(riga, colonna, Qt::LeftButton);
    }
    QString Note(FVODG& f) const { return f.TxtNote->toPlainText(); }

    AmbienteProva a;
    AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
};

TEST_F(Videoconferenza, AppelloColonnaDelCollegamento) {
    Prepara(Mista());
    auto f = Appello();
    GrigliaPresenze* g = f->MSFlexGrid1;
    ASSERT_EQ(g->Colonne(), 6);
    EXPECT_EQ(g->Testo(0, C::Collegamento), QStringLiteral("Collegamento"));
    // The grid keeps its width: the delegates' column gave the room.
    EXPECT_NEAR(g->LarghezzaColonne(), 17.6 * TwipsPerCm, 1);
    // One not yet called comes in connected; a click again, in the room.
    Clic(*f, 2, C::Collegamento);
    EXPECT_EQ(m.Presente(2).Presenza, PresenteDiPersona);
    EXPECT_EQ(g->Testo(2, C::Collegamento), QStringLiteral("collegato"));
    Clic(*f, 2, C::Collegamento);
    EXPECT_EQ(g->Testo(2, C::Collegamento), QStringLiteral("in sala"));
    // The key C on the current row does what the click does.
    g->setFocus();
    g->ImpostaRigaCorrente(2);
    QTest::keyClick(g, Qt::Key_C);
    EXPECT_EQ(m.CollegamentoDi(2), Collegamento::Collegato);
    // One represented takes part through his holder.
    m.DaiDelega(4, {QStringLiteral("Blu Celeste"), 2});
    Clic(*f, 4, C::Collegamento);
    EXPECT_EQ(m.CollegamentoDi(4), Collegamento::InSala);
    EXPECT_TRUE(ComeSalvata(m));
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

TEST_F(Videoconferenza, InPresenzaNessunaColonna) {
    Prepara({});
    auto f = Appello();
    EXPECT_EQ(f->MSFlexGrid1->Colonne(), 5);
    Clic(*f, 2, C::Collegamento);
    EXPECT_EQ(m.Presente(2).Presenza, NonChiamato);
}

TEST_F(Videoconferenza, CadutaERitornoNelleVariazioni) {
    std::function<void(FMP&)> copione;
    ServiziVotazione s;
    s.VariazioniPresenze = [&](QWidget* w) {
        FMP f(m, a.messaggi, a.g.Clic(), w);
        copione(f);
    };
    auto v = Votazione(s);
    // Neri Piero's connection drops: asked about the proxy he holds, then his sentence, and
    // neither a departure nor a withdrawn proxy besides.
    copione = [&](FMP& f) {
        a.messaggi.Rispondi(RispostaMsg::Si);
        Clic(f, 5, C::Collegamento);
        EXPECT_EQ(f.MSFlexGrid1->Testo(5, C::Collegamento), QStringLiteral("scollegato"));
        f.Conferma();
    };
    v->AggiungiTogli();
    EXPECT_TRUE(Note(*v).contains(QStringLiteral(
        "si scollega Neri Piero (avente delega di Caio Antonina). I millesimi diventano: ")));
    EXPECT_FALSE(Note(*v).contains(QStringLiteral("abbandona")));
    EXPECT_FALSE(Note(*v).contains(QStringLiteral("annullata")));
    EXPECT_EQ(m.Presente(3).Presenza, Assente);
    // Back, together with an arrival in the room, reported as ever.
    copione = [&](FMP& f) {
        Clic(f, 5, C::Collegamento);
        Clic(f, 9, C::Nome);
        f.Conferma();
    };
    v->AggiungiTogli();
    const QStringList righe = Note(*v).split(QLatin1Char('\n'));
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[1].contains(QStringLiteral(" si ricollega Neri Piero. I millesimi")));
    EXPECT_TRUE(righe[2].contains(QStringLiteral(" interviene Verdi Giangiacomo. I millesimi")));
    EXPECT_EQ(m.CollegamentoDi(5), Collegamento::Collegato);
    // A drop given back with "Annulla" leaves no sentence.
    const QString prima = Note(*v);
    copione = [&](FMP& f) {
        Clic(f, 2, C::Collegamento);
        f.Annulla();
    };
    v->AggiungiTogli();
    EXPECT_EQ(Note(*v), prima);
    EXPECT_EQ(m.CollegamentoDi(2), Collegamento::Collegato);
    EXPECT_TRUE(ComeSalvata(m));
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

TEST_F(Videoconferenza, AppelloNominaleConITasti) {
    auto v = Votazione();
    ASSERT_TRUE(v->cmdAppelloNominale->isVisibleTo(v.get()));
    ASSERT_TRUE(v->cmdAppelloNominale->isEnabled());
    QList<int> chiamati;
    QuandoModale([&](QWidget* w) {
        auto* f = qobject_cast<FAN*>(w);
        ASSERT_TRUE(f);
        chiamati = f->Chiamati();
        // Blu Celeste, then Neri Piero and the owner he represents.
        EXPECT_EQ(f->lblNome->text(), QStringLiteral("Blu Celeste"));
        EXPECT_EQ(f->lblMillesimi->text(), QStringLiteral("mill. 93,4440"));
        QTest::keyClick(f, Qt::Key_S);
        QTest::keyClick(f, Qt::Key_N);
        EXPECT_EQ(f->lblNome->text(), QStringLiteral("Caio Antonina\n(per delega a Neri Piero)"));
        QTest::keyClick(f, Qt::Key_S);
        // Back one to correct: Neri Piero abstains.
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClick(f, Qt::Key_Backspace);
        EXPECT_EQ(f->lblVoto->text(), QStringLiteral("Voto: contrario"));
        QTest::keyClick(f, Qt::Key_A);
        QTest::keyClick(f, Qt::Key_A);
        EXPECT_EQ(f->Corrente(), 0);
        EXPECT_EQ(f->lblNome->text(), QStringLiteral("Appello concluso"));
        EXPECT_FALSE(f->cmdVoto[0]->isEnabled());
        f->cmdAvantiAnnulla[1]->click();
    });
    v->AppelloNominale();
    EXPECT_EQ(chiamati, QList<int>({2, 5, 3}));
    EXPECT_EQ(m.Presente(2).Voto.Pulito(), QStringLiteral("S"));
    EXPECT_EQ(m.Presente(5).Voto.Pulito(), QStringLiteral("A"));
    EXPECT_EQ(m.Presente(3).Voto.Pulito(), QStringLiteral("A"));
    EXPECT_TRUE(m.Presente(7).Voto.Vuoto()); // in the room: the grid's business
    // The grid's totals follow.
    EXPECT_EQ(v->txtFavorevoli->text(), QStringLiteral("93,4440"));
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

TEST_F(Videoconferenza, AppelloNominaleSenzaCollegati) {
    auto v = Votazione();
    m.ImpostaCollegamento(2, false);
    m.ImpostaCollegamento(5, false);
    a.messaggi.Rispondi(RispostaMsg::Ok);
    v->AppelloNominale();
    EXPECT_EQ(a.messaggi.mostrati.back().testo,
              QStringLiteral("NESSUN CONDOMINO RISULTA COLLEGATO"));
}

// The keys of a keyboard reach the voting window of a mixed meeting as they do one in the room:
// Alt+P still gives the remaining votes (the vote by name's command has a letter of its own,
// Alt+L, which opens it).
TEST_F(Videoconferenza, LettereDeiComandiNellaVotazione) {
    auto v = Votazione();
    v->show();
    v->activateWindow();
    QApplication::setActiveWindow(v.get());
    v->MSFlexGrid1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->MSFlexGrid1->hasFocus(); }, 5000));
    v->PremiCella(1, FVODG::ColSi);
    PremiTasto(Qt::Key_P, Qt::AltModifier); // "Im&posta": the others abstain
    // A mnemonic presses its button a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Presente(7).Voto.Vuoto(); }, 5000));
    EXPECT_EQ(m.Presente(7).Voto.Pulito(), QStringLiteral("A"));
    EXPECT_EQ(m.Presente(3).Voto.Pulito(), QStringLiteral("A"));
    bool aperto = false;
    QuandoFinestra(QStringLiteral("FAN"), [&](QWidget* w) {
        aperto = true;
        static_cast<FAN*>(w)->cmdAvantiAnnulla[1]->click();
    });
    QApplication::setActiveWindow(v.get());
    PremiTasto(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return aperto; }, 5000));
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
