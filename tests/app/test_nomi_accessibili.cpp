// Every window of the program, opened on a prepared meeting of "Esempio": each control a
// screen reader reaches has a name of its own in its window.
#include "../meeting/ProvaAppello.h"

#include "AssembleaInCorso.h"
#include "FAA.h"
#include "FDGAmod.h"
#include "FIDP.h"
#include "FIMC.h"
#include "FIMDA.h"
#include "FIODG.h"
#include "FIPF.h"
#include "FIPS.h"
#include "FLRDC.h"
#include "FMMC.h"
#include "FMP.h"
#include "FQRV.h"
#include "FRDC.h"
#include "FSC.h"
#include "FSCA.h"
#include "FSD.h"
#include "FSF.h"
#include "FSFDA.h"
#include "FSV.h"
#include "FVA.h"
#include "FVD.h"
#include "FVODG.h"
#include "FrmMsgBoxMod.h"
#include "MSQRV.h"
#include "NomiAccessibili.h"
#include "RigheVerbale.h"
#include "SupportoFinestre.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Every label is read with the text it shows now: a figure or a verdict whose label carries a
// fixed name of its own and leaves the text out is heard as that name alone.
void ControllaEtichette(QWidget& finestra) {
    // Both the shown text and the spoken text drop '&' mnemonic markers and collapse whitespace,
    // so "&Salva" and a name "Salva" compare equal.
    const auto pulisci = [](QString t) { return t.remove(QLatin1Char('&')).simplified(); };
    const auto etichette = finestra.findChildren<QLabel*>();
    for (QLabel* l : etichette) {
        const QString testo = pulisci(l->text());
        // Empty labels and labels hidden inside the window are skipped. isVisibleTo judges
        // visibility relative to the window, not the screen.
        if (testo.isEmpty() || !l->isVisibleTo(&finestra)) continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        // Name and Description are joined so a label passes if its current text appears in either.
        // A missing interface yields an empty string, which then fails the check.
        const QString letto = i ? pulisci(i->text(QAccessible::Name) + QLatin1Char(' ') +
                                          i->text(QAccessible::Description))
                                : QString();
        // The test uses contains rather than equality, so a fixed name may precede the text as
        // long as the text itself is also read.
        EXPECT_TRUE(letto.contains(testo))
            << finestra.objectName().toStdString() << " / " << l->objectName().toStdString()
            << " mostra \"" << testo.toStdString() << "\" ma si legge \"" << letto.toStdString()
            << "\"";
    }
}

// The window is shown and events are processed before checking, so the labels and the
// accessibility interfaces reflect the laid-out window. It is hidden again afterwards so the next
// window starts alone.
void ControllaNomi(QWidget& finestra) {
    finestra.show();
    QApplication::processEvents();
    ControllaEtichette(finestra);
    QHash<QString, QString> nomi;
    const QList<QWidget*> controlli = ControlliAccessibili(&finestra);
    EXPECT_FALSE(controlli.isEmpty()) << finestra.objectName().toStdString();
    for (QWidget* w : controlli) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QString nome = i ? i->text(QAccessible::Name).trimmed() : QString();
        const std::string dove =
            finestra.objectName().toStdString() + " / " + w->objectName().toStdString();
        EXPECT_FALSE(nome.isEmpty()) << dove << " senza nome";
        // The hash maps each name to the objectName that first used it, so a failure names both
        // controls. An empty name is inserted too, so a second unnamed control also reports a
        // duplicate.
        EXPECT_FALSE(nomi.contains(nome)) << dove << " ha il nome \"" << nome.toStdString()
                                          << "\" come " << nomi.value(nome).toStdString();
        nomi.insert(nome, w->objectName());
    }
    finestra.hide();
}

class NomiAccessibili : public ::testing::Test {
  protected:
    void SetUp() override {
        PreparaAppello(a, m);
        a.messaggi.accettaTutti = true;
        a.messaggi.SuInatteso = {};
    }
    // a is declared before g and m, so it is constructed first and the reference and the
    // constructor arguments of m point into a live object.
    AmbienteProva a;
    Globali& g = a.g;
    AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
};

// Each window is built by a factory, checked, then destroyed at the end of its loop iteration.
// SCOPED_TRACE adds the window's name to any failure inside ControllaNomi.
TEST_F(NomiAccessibili, OgniControlloDiOgniFinestra) {
    // The windows of the registry, the preparation and the minutes, as their menus open them.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> finestre =
        {
            {"FQRV", [&] { return std::make_unique<FQRV>(g, CateneFQRV{}); }},
            {"FrmMsgBoxMod",
             [&] {
                 return std::make_unique<FrmMsgBoxMod>(QStringLiteral("Vuoi continuare ?"), 35,
                                                       QStringLiteral("DOMANDA"));
             }},
            {"FMMC", [&] { return std::make_unique<FMMC>(g, g, g, g); }},
            {"FSC",
             [&] { return std::make_unique<FSC>(*g.messaggi, g.Clic(), g.CartellaCondominii); }},
            {"FIMC", [&] { return std::make_unique<FIMC>(g, g, g); }},
            {"FIDP", [&] { return std::make_unique<FIDP>(g, g, g); }},
            {"FRDC", [&] { return std::make_unique<FRDC>(g, g, g); }},
            {"FSF", [&] { return std::make_unique<FSF>(g, g, g, g); }},
            {"FLRDC", [&] { return std::make_unique<FLRDC>(g, g, g, g); }},
            {"FIPF",
             [&] {
                 // FIPF receives both the path of the test spreadsheet and the contents already
                 // read from it.
                 const QString foglio = QStringLiteral(ZELMORA_DATI_TEST "/fogli/fogli.ods");
                 return std::make_unique<FIPF>(g, g, g, foglio, LeggiFileFoglio(foglio));
             }},
            {"FIMDA", [&] { return std::make_unique<FIMDA>(g, g, g, g, g); }},
            {"FSFDA",
             [&] { return std::make_unique<FSFDA>(*g.messaggi, g.Clic(), g.CartellaAssemblee); }},
            {"FDGAmod",
             [&] {
                 // The meeting's own data, no condominium to choose.
                 return std::make_unique<FDGAmod>(g, g, g, true);
             }},
            {"FIODG", [&] { return std::make_unique<FIODG>(g, g, g); }},
            {"FSCA",
             [&] {
                 // FSCA gets a single owner row, enough for its list to have content.
                 return std::make_unique<FSCA>(
                     *g.messaggi, g.Clic(),
                     QList<CondominoDocumento>{
                         {1, QStringLiteral("Neri Piero"), QStringLiteral("143,5000"), 143.5}});
             }},
            {"FSV",
             [&] { return std::make_unique<FSV>(m.NomeRegistrato(1), a.messaggi, g.Clic()); }},
            {"FSD", [&] { return std::make_unique<FSD>(m, 1, a.messaggi, g.Clic()); }},
            {"FIPS",
             [&] {
                 return std::make_unique<FIPS>(true, QStringList{}, QString(), a.messaggi,
                                               g.Clic());
             }},
            {"FVA",
             [&] {
                 return std::make_unique<FVA>(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco,
                                              g.Clic());
             }},
        };
    for (const auto& [nome, crea] : finestre) {
        SCOPED_TRACE(nome);
        auto f = crea();
        ControllaNomi(*f);
    }
}

// The roll-call window needs a meeting selection that always succeeds, and Carica must succeed
// before anything is read.
TEST_F(NomiAccessibili, LeFinestreDellAssemblea) {
    ServiziAppello servizi;
    servizi.SelezioneAssemblea = [](QWidget*) { return true; };
    FAA appello(m, a.messaggi, g.Clic(), servizi);
    ASSERT_TRUE(appello.Carica());
    ControllaNomi(appello);
    // The figures change as owners come: their labels are read with the new text.
    appello.show();
    // The window is made active so the simulated key presses reach it. The grid becomes enabled
    // asynchronously, so the test waits up to 5000 ms for it.
    QApplication::setActiveWindow(&appello);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appello.MSFlexGrid1->isEnabled(); }, 5000));
    DaiFuoco(appello.MSFlexGrid1);
    // Space then Down, three times, marks three consecutive rows as present. That should raise
    // NumeroPresenti to 3 and the heads label to "3 su 10", and the labels are read again with
    // that new text.
    for (int k = 0; k < 3; ++k) {
        PremiTasto(Qt::Key_Space);
        PremiTasto(Qt::Key_Down);
    }
    EXPECT_EQ(m.TotaliCorrenti().NumeroPresenti, 3);
    EXPECT_TRUE(appello.findChild<QLabel*>(QStringLiteral("lblCostituzioneTeste"))
                    ->text()
                    .startsWith(QStringLiteral("3 su 10")));
    ControllaEtichette(appello);
    appello.hide();
    // Before the vote window is opened, the meeting state changes: two owners leave, two officers
    // are named, one owner arrives, the minutes are opened and the agenda is set.
    m.Esce(2);
    m.Esce(3);

    m.NominaUfficiale(true, QStringLiteral("Bianchi Onofrio"));
    m.NominaUfficiale(false, QStringLiteral("Neri Ugo"));
    m.Arriva(1);
    AggiuntaVerbale apertura;
    apertura.record << QStringLiteral("APERTURA");
    m.ApriVerbale(apertura, true);
    m.ImpostaODG(g.VociODG);
    FVODG votazione(m, a.messaggi, g.Clic());
    ControllaNomi(votazione);
    // A vote moves the majority's figures and verdict; the chooser keeps its name.
    votazione.show();
    DaiFuoco(votazione.MSFlexGrid1);
    auto* teste = votazione.findChild<QLabel*>(QStringLiteral("lblMaggioranzaTeste"));
    auto* scelta = votazione.findChild<QComboBox*>(QStringLiteral("cboMaggioranza"));
    ASSERT_TRUE(teste && scelta);
    const QString prima = teste->text();
    // Pressing S with the grid focused changes the majority heads label, and the labels are
    // checked again afterwards.
    PremiTasto(Qt::Key_S);
    EXPECT_NE(teste->text(), prima);
    ControllaEtichette(votazione);
    // The test walks through every choice. The name stays "Maggioranza" while the Value follows
    // the shown text.
    for (int k = 0; k < scelta->count(); ++k) {
        scelta->setCurrentIndex(k);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(scelta);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Maggioranza"));
        EXPECT_EQ(i->text(QAccessible::Value), scelta->currentText());
    }
    // The grid's cells are read with their column.
    const QModelIndex cella = votazione.MSFlexGrid1->model()->index(0, FVODG::ColSi);
    EXPECT_EQ(cella.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Si: scelto"));
    votazione.hide();
    FVD perDelegato(m, 1, a.messaggi, g.Clic());
    ControllaNomi(perDelegato);
    FMP variazioni(m, a.messaggi, g.Clic());
    ControllaNomi(variazioni);
}

} // namespace

int main(int argc, char** argv) {
    // The QApplication is created before any test, since the windows need it. InitGoogleTest then
    // removes its own flags from argc and argv.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
