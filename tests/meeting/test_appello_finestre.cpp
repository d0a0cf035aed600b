/*
 * Drives the roll-call window FAA and the small dialogs FSD, FIPS and FSV the way a user would,
 * against the meeting that PreparaAppello prepares. The fixture replaces the window's services
 * with lambdas that count calls and record state. Clic moves the fake clock on by one second
 * before each grid press, so the double-click guard lets it through. Answers to message boxes
 * (a.messaggi.Rispondi) and handlers for modal dialogs (QuandoModale) are queued before the action
 * that raises them. After each step, Salvato checks that the working folder reads back as the
 * meeting in memory.
 */
#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "CatenaAssemblea.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FIPS.h"
#include "FSD.h"
#include "FSV.h"
#include "FinestraZelmora.h"
#include "GrigliaFlex.h"
#include "MSQRV.h"
#include "PannelloCostituzione.h"
#include "ProvaAppello.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Row 0 is the header, so owner i sits on grid row i. For example, Cella(*f, 5, Millesimi) reads
// owner 5's millesimi.
enum ColonnaNomi { Numero = 0, Nome = 1, Millesimi = 2, Presenza = 3, Delega = 4 };

class AppelloFinestre : public ::testing::Test {
  protected:
    // Runs before every test: each test gets a freshly prepared meeting and newly counted
    // services.
    void SetUp() override {
        PreparaAppello(a, m);
        // The comma operator counts the call and then returns true, so the selection always
        // succeeds.
        servizi.SelezioneAssemblea = [this](QWidget*) { return ++selezioni, true; };
        // The real opening writer is used, so tests can read the minutes file it produces.
        servizi.ApriVerbale = [this](bool costituita) {
            return ScriviAperturaVerbale(g.Catena(), m, costituita);
        };
        // Records the meeting state seen when voting starts, and returns false. The tests expect
        // the roll call to stay open after a false return.
        servizi.Votazione = [this](QWidget*) {
            ++votazioni;
            statoAllaVotazione = m.Stato().Stato;
            return false;
        };
        servizi.EditorVerbale = [this](QWidget*) { ++editor; };
    }

    // Carica must succeed. One round of pending events is processed before the test touches the
    // window.
    std::unique_ptr<FAA> Apri() {
        auto f = std::make_unique<FAA>(m, a.messaggi, g.Clic(), servizi);
        EXPECT_TRUE(f->Carica());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A click a second after the last one: the guard lets it through.
    void Clic(FAA& f, int riga, int colonna, Qt::MouseButton b = Qt::LeftButton) {
        // One second is well past the 0.3 s guard that the first test shows.
        a.orologio.secondi += 1;
        f.PremutoSullaGriglia(riga, colonna, b);
    }
    int Stato(int i) { return m.Presente(i).Presenza; }
    QString Cella(FAA& f, int r, int c) { return f.MSFlexGrid1->Testo(r, c); }
    void Salvato() { EXPECT_TRUE(ComeSalvata(m)); }
    // The next delegate choice picks `nome` from the list, or types it when it is not there.
    void ScegliDelegato(const QString& nome) {
        QuandoModale([this, nome](QWidget* w) {
            auto* combo = Figlio<ComboSemplice>(w, QStringLiteral("Combo1"));
            ASSERT_TRUE(combo);
            // Exact, case-sensitive match. "NERI PIERO " is not found, so it is typed into the box
            // instead.
            const auto voci = combo->Lista()->findItems(nome, Qt::MatchExactly);
            if (voci.isEmpty())
                combo->Casella()->setText(nome);
            else
                combo->Seleziona(combo->Lista()->row(voci.first()));
            Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_0"))->click();
        });
    }

    // Declared before g and m, which are initialised from it. Members are built in declaration
    // order.
    AmbienteProva a;
    Globali& g = a.g;
    AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
    ServiziAppello servizi;
    // statoAllaVotazione keeps -99 when the voting service is never called.
    int selezioni = 0, votazioni = 0, editor = 0, statoAllaVotazione = -99;
};

// The full roll call, with the meeting read back and checked after each step.
TEST_F(AppelloFinestre, UnAppelloCompletoComeLoFarebbeLUtente) {
    auto f = Apri();
    // Carica calls the selection service exactly once. Eleven rows are the header plus ten owners.
    ASSERT_EQ(selezioni, 1);
    ASSERT_EQ(f->MSFlexGrid1->Righe(), 11);
    EXPECT_EQ(Cella(*f, 5, Millesimi), QStringLiteral("143,5000"));
    Salvato();

    // Name: present; again within 0.3 s: ignored; again later: absent, not "not called".
    Clic(*f, 1, Nome);
    EXPECT_EQ(Stato(1), PresenteDiPersona);
    EXPECT_EQ(Cella(*f, 1, Presenza), QStringLiteral("Si"));
    // Called directly, with no clock step, so this press falls inside the guard and is ignored.
    f->PremutoSullaGriglia(1, Nome, Qt::LeftButton);
    EXPECT_EQ(Stato(1), PresenteDiPersona);
    // A later press moves a present owner to Assente, not back to NonChiamato.
    Clic(*f, 1, Nome);
    EXPECT_EQ(Stato(1), Assente);
    // Number, millesimi and presence columns do nothing.
    for (int c : {Numero, Millesimi, Presenza})
        Clic(*f, 2, c);
    EXPECT_EQ(Stato(2), NonChiamato);
    Salvato();

    // A joint owner chosen in the presence options.
    QuandoModale([](QWidget* w) {
        auto* lista = Figlio<QListWidget>(w, QStringLiteral("List1"));
        ASSERT_EQ(lista->count(), 2);
        Figlio<QLineEdit>(w, QStringLiteral("Text1"))->setText(lista->item(1)->text());
        Figlio<QPushButton>(w, QStringLiteral("cmdConfermaAnnulla_0"))->click();
    });
    Clic(*f, 6, Nome, Qt::RightButton);
    EXPECT_EQ(m.Presente(6).Nome.Pulito(), QStringLiteral("Bianchi Onofrio"));
    EXPECT_EQ(Cella(*f, 6, Nome), QStringLiteral("Bianchi Onofrio"));
    EXPECT_EQ(Stato(6), PresenteDiPersona);
    Salvato();

    // A proxy to an absent owner, who is made present after the question.
    a.messaggi.Rispondi(RispostaMsg::Si);
    ScegliDelegato(QStringLiteral("Neri Piero"));
    Clic(*f, 3, Delega);
    EXPECT_EQ(Stato(3), Rappresentato);
    EXPECT_EQ(Stato(5), PresenteDiPersona);
    EXPECT_EQ(Cella(*f, 3, Presenza), QStringLiteral("Delega"));
    EXPECT_EQ(Cella(*f, 3, Delega), QStringLiteral("Neri Piero"));
    // A proxied owner's presence cell is drawn on a cyan background.
    EXPECT_EQ(f->MSFlexGrid1->Stile(3, Presenza).sfondo, QColor(0, 255, 255));
    // Another to the same owner, typed by hand in other letters; one to an outside person.
    ScegliDelegato(QStringLiteral("NERI PIERO "));
    Clic(*f, 4, Delega);
    ScegliDelegato(QStringLiteral("Laura Conti"));
    Clic(*f, 8, Delega);
    // The proxy list is 1-based: entries 1 to 3 are those of owners 3, 4 and 8.
    ASSERT_EQ(m.Deleghe().n(), 3);
    EXPECT_EQ(m.Deleghe()[2].NumeroDelegato, 5);
    EXPECT_EQ(m.Deleghe()[3].NumeroDelegato, 1001);
    EXPECT_EQ(m.Presente(4).Delegato.Pulito(), QStringLiteral("Neri Piero"));
    Salvato();

    // The delegate leaves: asked once; No keeps everything, Yes takes his proxies away.
    a.messaggi.Rispondi(RispostaMsg::No);
    Clic(*f, 5, Nome);
    EXPECT_EQ(Stato(5), PresenteDiPersona);
    EXPECT_EQ(m.Deleghe().n(), 3);
    a.messaggi.Rispondi(RispostaMsg::Si);
    // "Si" marks owner 5 absent and also owners 3 and 4, whom he represented, and clears their
    // delegate cells. Only owner 8's proxy to the outside person is left.
    Clic(*f, 5, Nome);
    EXPECT_EQ(Stato(5), Assente);
    EXPECT_EQ(Stato(3), Assente);
    EXPECT_EQ(Stato(4), Assente);
    EXPECT_EQ(Cella(*f, 3, Delega), QString());
    ASSERT_EQ(m.Deleghe().n(), 1);
    EXPECT_EQ(m.Deleghe()[1].NumeroDelegante, 8);
    Salvato();

    // Withdrawing a proxy: No leaves it, Yes makes the owner present.
    a.messaggi.Rispondi(RispostaMsg::No);
    Clic(*f, 8, Nome);
    EXPECT_EQ(Stato(8), Rappresentato);
    a.messaggi.Rispondi(RispostaMsg::Si);
    Clic(*f, 8, Nome);
    EXPECT_EQ(
        a.messaggi.mostrati.back().testo,
        QStringLiteral("ANNULLO LA DELEGA DI\r\n\r\nTizio Giuseppe\r\nA\r\n\r\nLaura Conti?"));
    EXPECT_EQ(Stato(8), PresenteDiPersona);
    EXPECT_TRUE(m.Deleghe().Vuoto());
    // The outside person is kept for the rest of the meeting and keeps his code.
    ScegliDelegato(QStringLiteral("laura conti"));
    Clic(*f, 9, Delega);
    EXPECT_EQ(m.Deleghe()[1].NumeroDelegato, 1001);
    EXPECT_EQ(m.DelegatiEsterni().n(), 1);
    Salvato();

    // Officers.
    QuandoModale([this](QWidget* w) {
        auto* combo = Figlio<ComboSemplice>(w, QStringLiteral("Combo1"));
        QStringList voci;
        for (int i = 0; i < combo->Voci(); ++i)
            voci << combo->TestoVoce(i);
        EXPECT_EQ(voci, (QStringList{"AMMINISTRATORE", "Bianchi Onofrio", "Tizio Giuseppe"}));
        combo->Seleziona(1);
        a.orologio.secondi += 1;
        Figlio<QPushButton>(w, QStringLiteral("cmdImpostaPresSegr_0"))->click();
    });
    f->cmdPresidenteSegretario[FAA::Presidente]->click();
    // A typed secretary name is shown trimmed of its outer spaces.
    QuandoModale([this](QWidget* w) {
        Figlio<ComboSemplice>(w, QStringLiteral("Combo1"))
            ->Casella()
            ->setText(QStringLiteral(" Rag. Carla Neri "));
        a.orologio.secondi += 1;
        Figlio<QPushButton>(w, QStringLiteral("cmdImpostaPresSegr_0"))->click();
    });
    f->cmdPresidenteSegretario[FAA::Segretario]->click();
    EXPECT_EQ(f->txtPresidente->text(), QStringLiteral("Bianchi Onofrio"));
    EXPECT_EQ(f->txtSegretario->text(), QStringLiteral("Rag. Carla Neri"));
    Salvato();

    // Totals: 6, 8 in person (150,1360 + 23,6789), 9 represented (150,8980).
    EXPECT_EQ(f->txtTotaleMillesimi[0]->text(), QStringLiteral("173,8149"));
    // Represented total is owner 9's 150,8980. The grand total is 173,8149 + 150,8980 = 324,7129.
    EXPECT_EQ(f->txtTotaleMillesimi[1]->text(), QStringLiteral("150,8980"));
    EXPECT_EQ(f->txtTotaleMillesimi[2]->text(), QStringLiteral("324,7129"));
    // Heads: 6, 8 and 9 are 3 of 10 owners, which is 30,00%.
    EXPECT_EQ(f->txtTotalePresenti->text(), QStringLiteral(" 3 su 10  (30,00%)"));

    // Constituted: the opening is written, Stato 1 on disk, then the voting.
    f->cmdAvantiAnnulla[FAA::Avanti]->click();
    EXPECT_EQ(votazioni, 1);
    EXPECT_EQ(statoAllaVotazione, 1);
    LeggiScriviStato(g, g, ModoLeggi);
    EXPECT_EQ(g.StatoAssemblea.Stato, 1);
    // The minutes are stored in Windows-1252 and are decoded before the search.
    const QString verbale = DaCp1252(LeggiTuttoIlFile(g.FileVerbaleTXT));
    EXPECT_TRUE(verbale.contains(QStringLiteral("Tizio Giuseppe")));
    EXPECT_TRUE(verbale.contains(QStringLiteral("Rag. Carla Neri.")));
    // The voting left the chain open: the roll call stays.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

// Sends real mouse events to the grid's viewport, not to the handler.
TEST_F(AppelloFinestre, UnClicVeroDelMouseSullaGriglia) {
    auto f = Apri();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    ASSERT_TRUE(f->MSFlexGrid1->isEnabled());
    // Moves past the guard, counted from the last press.
    a.orologio.secondi += 1;
    QWidget* vista = f->MSFlexGrid1->viewport();
    // Cell rectangles are in grid coordinates, so they are mapped into the viewport that receives
    // the events.
    const QPoint p =
        vista->mapFrom(f->MSFlexGrid1, f->MSFlexGrid1->RettangoloCella(2, Nome).center());
    QTest::mouseMove(vista, p);
    // Hovering alone sets the row under the mouse and draws that name in navy italics.
    EXPECT_EQ(f->RigaSottoMouse, 2);
    EXPECT_EQ(f->MSFlexGrid1->Stile(2, Nome).testo, QColor(0, 0, 128));
    EXPECT_TRUE(f->MSFlexGrid1->Stile(2, Nome).corsivo);
    QTest::mouseClick(vista, Qt::LeftButton, {}, p);
    EXPECT_EQ(Stato(2), PresenteDiPersona);
    Salvato();
}

TEST_F(AppelloFinestre, PercentualiDelleTeste) {
    // Three owners worth 300 + 300 + 400 = 1000 millesimi. They are written to disk as well, so
    // the condominium file matches the owners in memory.
    ImpostaProprietari(a, m, {{"Uno", "300,0000"}, {"Due", "300,0000"}, {"Tre", "400,0000"}});
    ASSERT_TRUE(LeggiScriviProprietari(g, g, ModoScrivi,
                                       g.CartellaProprietari + QStringLiteral("/Esempio")));
    auto f = Apri();
    // Nothing is shown until someone is present.
    EXPECT_EQ(f->txtTotalePresenti->text(), QString());
    Clic(*f, 1, Nome);
    // 1 of 3 is shown with two decimals, 33,33%. In full, 3 of 3 is shown as "100,0%".
    EXPECT_EQ(f->txtTotalePresenti->text(), QStringLiteral(" 1 su 3  (33,33%)"));
    Clic(*f, 2, Nome);
    Clic(*f, 3, Nome);
    EXPECT_EQ(f->txtTotalePresenti->text(), QStringLiteral(" 3 su 3  (100,0%)"));
    EXPECT_EQ(f->txtTotaleMillesimi[2]->text(), QStringLiteral("1000,0000"));
}

// "Avanti" with no one present only warns. Then, with someone present but no officers named, "No"
// stops before the voting and writes no minutes.
TEST_F(AppelloFinestre, AvantiSenzaPresentiONomine) {
    auto f = Apri();
    // Present, then absent: the meeting has no one present.
    Clic(*f, 1, Nome);
    Clic(*f, 1, Nome);
    a.messaggi.Rispondi(RispostaMsg::Ok);
    f->cmdAvantiAnnulla[FAA::Avanti]->click();
    EXPECT_EQ(a.messaggi.mostrati.back().testo,
              QStringLiteral("NON SONO STATI IMPOSTATI PRESENTI"));
    Clic(*f, 1, Nome);
    a.messaggi.Rispondi(RispostaMsg::No);
    f->cmdAvantiAnnulla[FAA::Avanti]->click();
    EXPECT_EQ(a.messaggi.mostrati.back().titolo, QStringLiteral("NOMINA PRESIDENTE/SEGRETARIO"));
    EXPECT_EQ(
        a.messaggi.mostrati.back().testo,
        QStringLiteral(
            "MANCANO LE NOMINE\r\nDEL PRESIDENTE E \r\nDEL SEGRETARIO\r\nPROSEGUO LO STESSO ?"));
    EXPECT_EQ(votazioni, 0);
    EXPECT_FALSE(QFileInfo::exists(g.FileVerbaleTXT));
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

// "Annulla" on the question leaves window and folder as they were. "Si" records a deserted meeting
// and opens the editor.
TEST_F(AppelloFinestre, AnnullaDesertaRinunciaOResta) {
    auto f = Apri();
    Clic(*f, 5, Nome);
    // Cancel: nothing changes.
    a.messaggi.Rispondi(RispostaMsg::Annulla);
    f->cmdAvantiAnnulla[FAA::Annulla]->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(QFileInfo::exists(g.CartellaAssembleaInCorso));
    Salvato();
    // Yes: the minutes record a deserted meeting and the editor opens on them; the state
    // says so, so that a stop in the editor resumes the editor (its end removes the folder).
    a.messaggi.Rispondi(RispostaMsg::Si);
    f->cmdAvantiAnnulla[FAA::Annulla]->click();
    EXPECT_EQ(editor, 1);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(DaCp1252(LeggiTuttoIlFile(g.FileVerbaleTXT)).contains(QStringLiteral("deserta")));
    LeggiScriviStato(g, g, ModoLeggi);
    EXPECT_EQ(g.StatoAssemblea.Stato, StatoDeserta);
}

// Answering "No" removes the working folder and writes no minutes; the editor is not opened.
TEST_F(AppelloFinestre, AnnullaNoAbbandonaSenzaVerbale) {
    auto f = Apri();
    a.messaggi.Rispondi(RispostaMsg::No);
    f->close(); // the close box acts as "Annulla"
    EXPECT_EQ(a.messaggi.mostrati.back().testo, QStringLiteral("MANCA IL NUMERO LEGALE ?"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(QFileInfo::exists(g.CartellaAssembleaInCorso));
    EXPECT_FALSE(QFileInfo::exists(g.FileVerbaleTXT));
    EXPECT_EQ(editor, 0);
}

TEST_F(AppelloFinestre, SenzaCondominiSiChiude) {
    // An empty owner list is written to the condominium file as well.
    ImpostaProprietari(a, m, {});
    ASSERT_TRUE(LeggiScriviProprietari(g, g, ModoScrivi,
                                       g.CartellaProprietari + QStringLiteral("/Esempio")));
    // "Ok" answers the exclamation message shown when there are no owners.
    a.messaggi.Rispondi(RispostaMsg::Ok);
    auto f = Apri();
    f->activateWindow();
    // The window closes itself, so the test waits up to two seconds for it to hide.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible(); }, 2000));
    ASSERT_FALSE(a.messaggi.mostrati.empty());
    EXPECT_EQ(a.messaggi.mostrati.back().testo, QString::fromUtf8("Non ci sono condòmini"));
    EXPECT_EQ(a.messaggi.mostrati.back().stile, StileMsg::Esclamazione);
}

// A refused selection makes Carica fail. The window is never shown.
TEST_F(AppelloFinestre, SelezioneAnnullataNonApreLAppello) {
    servizi.SelezioneAssemblea = [](QWidget*) { return false; };
    FAA f(m, a.messaggi, g.Clic(), servizi);
    EXPECT_FALSE(f.Carica());
}

TEST_F(AppelloFinestre, RipresaDallaCartellaDiLavoro) {
    {
        auto f = Apri();
        QuandoModale([](QWidget* w) {
            // Owner 1 is renamed in the presence options; the president is then named directly on
            // the meeting.
            Figlio<QLineEdit>(w, QStringLiteral("Text1"))->setText(QStringLiteral("Neri Ugo"));
            Figlio<QPushButton>(w, QStringLiteral("cmdConfermaAnnulla_0"))->click();
        });
        Clic(*f, 1, Nome, Qt::RightButton);
        ScegliDelegato(QStringLiteral("Avv. Bruni"));
        Clic(*f, 2, Delega);
        m.NominaUfficiale(true, QStringLiteral("Neri Ugo"));
    }
    // As after a restart: only the working folder is known.
    const QString cartella = g.CartellaAssembleaInCorso;
    // A separate environment that shares only the program path and the working folder with the
    // first one.
    AmbienteProva b;
    b.g.ImpostaPercorsi(g.PercorsoProgramma);
    b.g.CartellaAssembleaInCorso = cartella;
    b.g.ImpostaFileAssembleaInCorso();
    b.g.ImpostaFileVerbale(QFileInfo(cartella).fileName());
    // The resume state is checked after Carica, where it is back to Nessuna.
    b.g.RipresaInCorso = StatoRipresa::DaRicaricare;
    LeggiScriviStato(b.g, b.g, ModoLeggi);
    AssembleaInCorso ripresa(b.messaggi, b.g.disco, QStringLiteral(","));
    ASSERT_TRUE(RiprendiAssemblea(b.g.Catena(), ripresa));
    // The resumed meeting matches the one left in memory.
    EXPECT_EQ(ripresa.DifferenzaDa(m), QString());
    // This window is built with an extra true argument, unlike those opened by Apri.
    FAA f(ripresa, b.messaggi, b.g.Clic(), servizi, true);
    ASSERT_TRUE(f.Carica());
    EXPECT_EQ(b.g.RipresaInCorso, StatoRipresa::Nessuna);
    EXPECT_EQ(f.MSFlexGrid1->Testo(1, Nome), QStringLiteral("Neri Ugo"));
    EXPECT_EQ(f.MSFlexGrid1->Testo(1, Presenza), QStringLiteral("Si"));
    EXPECT_EQ(f.MSFlexGrid1->Testo(2, Delega), QStringLiteral("Avv. Bruni"));
    EXPECT_EQ(f.txtPresidente->text(), QStringLiteral("Neri Ugo"));
    // The meeting itself is known again, for the opening of the minutes.
    EXPECT_EQ(b.g.AssembleaCorrente.Condominio.Pulito(), QStringLiteral("Esempio"));
    EXPECT_EQ(b.g.DatiAssemblea.LuogoSecondaConvocazione.Pulito(),
              QStringLiteral("Sala condominiale, piano terra"));
    EXPECT_EQ(b.g.FileVerbaleTXT, g.FileVerbaleTXT);
    // "Ripristina" gives back the owner's whole name, joint owners and all, read again from
    // the condominium, not the name the roll call had shown.
    QuandoModale([](QWidget* w) {
        auto* lista = Figlio<QListWidget>(w, QStringLiteral("List1"));
        EXPECT_EQ(lista->count(), 2);
        Figlio<QPushButton>(w, QStringLiteral("cmdConfermaAnnulla_2"))->click();
    });
    b.orologio.secondi += 1;
    f.PremutoSullaGriglia(1, Nome, Qt::RightButton);
    EXPECT_EQ(f.MSFlexGrid1->Testo(1, Nome), QStringLiteral("Bianchi Sofonisba/Neri Ugo"));
}

TEST_F(AppelloFinestre, CostituzioneELimitiDelleDeleghe) {
    // Twenty-one owners: twenty of 47 millesimi and one of 60.
    QList<QPair<QString, QString>> proprietari;
    // 20 × 47 + 60 = 1000 millesimi. The thresholds are 7 heads and 333,3334 millesimi.
    for (int i = 1; i <= 21; ++i)
        proprietari.append({QStringLiteral("Condomino %1").arg(i),
                            i == 21 ? QStringLiteral("60,0000") : QStringLiteral("47,0000")});
    ImpostaProprietari(a, m, proprietari);
    ASSERT_TRUE(LeggiScriviProprietari(g, g, ModoScrivi,
                                       g.CartellaProprietari + QStringLiteral("/Esempio")));
    auto f = Apri();
    const PannelloCostituzione* c = f->fraCostituzione;
    EXPECT_EQ(c->lblTeste->text(), QStringLiteral("0 su 21 (almeno 7)"));
    EXPECT_EQ(c->lblValore->text(), QStringLiteral("0,0000 su 1000,0000 (almeno 333,3334)"));
    EXPECT_EQ(c->lblEsitoTeste->text(), QStringLiteral("non raggiunta"));

    // A third of the heads and a third of the value, each at every click.
    for (int i = 1; i <= 6; ++i)
        Clic(*f, i, Nome);
    EXPECT_EQ(c->lblTeste->text(), QStringLiteral("6 su 21 (almeno 7)"));
    EXPECT_EQ(c->lblEsitoTeste->text(), QStringLiteral("non raggiunta"));
    EXPECT_EQ(c->lblValore->text(), QStringLiteral("282,0000 su 1000,0000 (almeno 333,3334)"));
    // Adding owner 21 gives 282 + 60 = 342 millesimi and 7 heads, so both thresholds are reached.
    // The second click makes him absent again.
    Clic(*f, 21, Nome);
    EXPECT_EQ(c->lblTeste->text(), QStringLiteral("7 su 21 (almeno 7)"));
    EXPECT_EQ(c->lblEsitoTeste->text(), QStringLiteral("raggiunta"));
    EXPECT_EQ(c->lblEsitoValore->text(), QStringLiteral("raggiunta"));
    EXPECT_TRUE(c->Raggiunta());
    Clic(*f, 21, Nome);
    EXPECT_FALSE(c->Raggiunta());
    // Advice only: the commands are as they were.
    for (QPushButton* b : f->cmdAvantiAnnulla)
        EXPECT_TRUE(b->isEnabled());

    // Four proxies to Condomino 1 keep within a fifth of the owners and of the value.
    for (int i = 8; i <= 11; ++i) {
        ScegliDelegato(QStringLiteral("Condomino 1"));
        Clic(*f, i, Delega);
    }
    EXPECT_EQ(a.messaggi.mostrati.size(), 0u);
    // The fifth takes him past both: a warning; No records nothing.
    a.messaggi.Rispondi(RispostaMsg::No);
    // A fifth proxy gives 5 > 4 heads and 5 × 47 = 235 > 200 millesimi. The count covers only the
    // owners represented, not his own share.
    ScegliDelegato(QStringLiteral("Condomino 1"));
    Clic(*f, 12, Delega);
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(a.messaggi.mostrati[0].titolo, QStringLiteral("LIMITI DELLE DELEGHE (ART. 67)"));
    EXPECT_TRUE(a.messaggi.mostrati[0].testo.contains(
        QStringLiteral("\r\nCondomino 1\r\nRAPPRESENTEREBBE 5 CONDÒMINI SU 21 (AL MASSIMO "
                       "4)\r\nE 235,0000 MILLESIMI SU 1000,0000 (AL MASSIMO 200,0000).")))
        << a.messaggi.mostrati[0].testo.toStdString();
    // "No" leaves owner 12 not yet called.
    EXPECT_EQ(Stato(12), NonChiamato);
    // Yes records it all the same.
    a.messaggi.Rispondi(RispostaMsg::Si);
    ScegliDelegato(QStringLiteral("Condomino 1"));
    Clic(*f, 12, Delega);
    EXPECT_EQ(Stato(12), Rappresentato);
    // 11 heads: owners 1 to 6 in person and 8 to 12 represented. Owner 21 is absent.
    EXPECT_EQ(c->lblTeste->text(), QStringLiteral("11 su 21 (almeno 7)"));
    EXPECT_EQ(a.messaggi.inattesi, 0);
    Salvato();
}

} // namespace

// Esc is each window's "Annulla"; where a name was typed and not yet confirmed it asks first, and
// "No" keeps the window and the name. A name picked from the list is lost at no cost.
TEST_F(AppelloFinestre, EscAnnullaEChiedeSeCeUnNomeScritto) {
    // Each dialog is tried twice: once with a name typed, once with a name picked from the list.
    // FSV has no list, so in its first pass the starting text is left as it is.
    const char* const finestre[] = {"FSD", "FIPS", "FSV"};
    for (const char* nome : finestre) {
        for (const bool scritto : {false, true}) {
            SCOPED_TRACE(std::string(nome) + (scritto ? " scritto" : " scelto"));
            std::unique_ptr<FinestraZelmora> w;
            QLineEdit* casella = nullptr;
            if (qstrcmp(nome, "FSD") == 0) {
                auto* x = new FSD(m, 1, a.messaggi, g.Clic());
                casella = x->Combo1->Casella();
                // Picking item 0 fills the box without counting as typed text.
                if (!scritto) x->Combo1->Seleziona(0);
                w.reset(x);
            } else if (qstrcmp(nome, "FIPS") == 0) {
                auto* x = new FIPS(true, {QStringLiteral("Neri Piero")}, {}, a.messaggi, g.Clic());
                casella = x->Combo1->Casella();
                if (!scritto) x->Combo1->Seleziona(0);
                w.reset(x);
            } else {
                auto* x =
                    new FSV(QStringLiteral("Bianchi Sofonisba/Neri Ugo"), a.messaggi, g.Clic());
                casella = x->Text1;
                w.reset(x);
            }
            w->show();
            // DaiFuoco returns the widget that now has the focus, which must be the box.
            ASSERT_EQ(DaiFuoco(casella), casella);
            if (scritto) {
                DigitaTesto(QStringLiteral("Avv. Rosa"));
                a.messaggi.Rispondi(RispostaMsg::No);
                PremiTasto(Qt::Key_Escape);
                EXPECT_TRUE(ChiestoSeUscire(a.messaggi));
                EXPECT_TRUE(w->isVisible());
                // The typed text is added to what the box held, so only its end is checked.
                EXPECT_TRUE(casella->text().endsWith(QStringLiteral("Avv. Rosa")));
                a.messaggi.Rispondi(RispostaMsg::Si);
                PremiTasto(Qt::Key_Escape);
                EXPECT_TRUE(ChiestoSeUscire(a.messaggi));
            } else {
                PremiTasto(Qt::Key_Escape);
                EXPECT_TRUE(a.messaggi.mostrati.empty());
            }
            EXPECT_FALSE(w->isVisible());
            // Either way, Esc ends the dialog as rejected.
            EXPECT_EQ(w->result(), QDialog::Rejected);
        }
    }
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

// The roll call's Esc asks what its "Annulla" asks; "Annulla" there keeps the roll call.
TEST_F(AppelloFinestre, EscNellAppelloChiedeIlNumeroLegale) {
    auto f = Apri();
    QApplication::setActiveWindow(f.get());
    // Waits up to five seconds for the grid to become enabled before giving it focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->MSFlexGrid1->isEnabled(); }, 5000));
    DaiFuoco(f->MSFlexGrid1);
    // "Annulla" on the legal-number question keeps the roll call open.
    a.messaggi.Rispondi(RispostaMsg::Annulla);
    PremiTasto(Qt::Key_Escape);
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(a.messaggi.mostrati[0].testo, QStringLiteral("MANCA IL NUMERO LEGALE ?"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(a.messaggi.inattesi, 0);
}

int main(int argc, char** argv) {
    // The QApplication is created before any test builds a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The names typed in the meeting's small windows go to Windows-1252 fields: what the code page
// cannot hold is refused as typed, its nearest letters offered in one click.
TEST_F(AppelloFinestre, NomiDigitatiSoloInWindows1252) {
    auto f = Apri();
    struct Caso {
        const char* finestra;
        const char* digitato;
        // Holds a RispostaMsg value cast to int. Zero means no question is expected, so no answer
        // is queued.
        int risposta; // 0: no question
        const char* resta;
    };
    // "Si" takes the nearest Windows-1252 letters, which keeps á in Dvorák. For the emoji the
    // message is answered "Ok" and the character is dropped. "No" drops the letter the code page
    // lacks. "Città €" fits as typed.
    const Caso casi[] = {
        {"FSV", "Łukasz", int(RispostaMsg::Si), "Lukasz"},
        {"FSV", "Neri😀", int(RispostaMsg::Ok), "Neri"},
        {"FIPS", "Dvořák", int(RispostaMsg::Si), "Dvorák"},
        {"FSD", "Ștefan", int(RispostaMsg::No), "tefan"},
        {"FSD", "Città €", 0, "Città €"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.digitato);
        // Cleared for each case, so the count below belongs to this window alone.
        a.messaggi.mostrati.clear();
        std::unique_ptr<QWidget> w;
        QLineEdit* casella = nullptr;
        if (qstrcmp(c.finestra, "FSV") == 0) {
            auto* x = new FSV(QStringLiteral("Neri Piero"), a.messaggi, g.Clic());
            casella = x->Text1;
            w.reset(x);
        } else if (qstrcmp(c.finestra, "FIPS") == 0) {
            auto* x = new FIPS(true, {QStringLiteral("Neri Piero")}, {}, a.messaggi, g.Clic());
            casella = x->Combo1->Casella();
            w.reset(x);
        } else {
            auto* x = new FSD(m, 1, a.messaggi, g.Clic());
            casella = x->Combo1->Casella();
            w.reset(x);
        }
        w->show();
        // Emptied first, since FSV starts out holding a name.
        casella->clear();
        ASSERT_EQ(DaiFuoco(casella), casella);
        if (c.risposta) a.messaggi.Rispondi(c.risposta);
        DigitaTesto(QString::fromUtf8(c.digitato));
        EXPECT_EQ(casella->text(), QString::fromUtf8(c.resta));
        EXPECT_EQ(a.messaggi.mostrati.size(), c.risposta ? 1u : 0u);
    }
    EXPECT_EQ(a.messaggi.inattesi, 0);
}
