#include "Caratteri.h"
#include "Catene.h"
#include "DatiCondominii.h"
#include "FIMDA.h"
#include "FQRV.h"
#include "FrmMsgBoxMod.h"
#include "MDQRV.h"
#include "StileZelmora.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelmora"));
    QApplication::setApplicationVersion(QStringLiteral(ZELMORA_VERSIONE));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zelmora: assemblee condominiali e verbali."));
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra questo aiuto ed esce."));
    const QCommandLineOption versione({QStringLiteral("v"), QStringLiteral("version")},
                                      QStringLiteral("Mostra la versione ed esce."));
    const QCommandLineOption cartella(
        QStringLiteral("cartella"),
        QStringLiteral("Cartella dei dati (predefinita: ZELMORA_DIR o la cartella dati "
                       "dell'utente)."),
        QStringLiteral("DIR"));
    parser.addOption(aiuto);
    parser.addOption(versione);
    parser.addOption(cartella);
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "zelmora: %s\nProvare 'zelmora --help'.\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(aiuto)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(versione)) {
        std::printf("Zelmora %s\n", ZELMORA_VERSIONE);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "zelmora: argomento non previsto: %s\nProvare 'zelmora --help'.\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    ImpostaSostituzioniCaratteri();
    QApplication::setStyle(new StileZelmora);

    MessaggiConFinestra messaggi;
    OrologioDiSistema orologio;
    Globali g(messaggi, orologio);
    g.ImpostaPercorsi(parser.isSet(cartella) ? parser.value(cartella)
                                             : CartellaProgrammaDaArgomenti({}));

    FQRV* finestra = nullptr;
    CateneFQRV catene;
    catene.GestioneAssemblea = [&g](QWidget* w) {
        ApriGestioneAssemblea(g, w, ServiziAppelloProgramma(g));
    };
    catene.PreparazioneAssemblea = [&g](QWidget* w) { ApriPreparazioneAssemblea(g, w); };
    catene.DatiCondominii = [&g](QWidget* w) { ApriDatiCondominii(g, w); };
    catene.CercaRipresa = [&g, &finestra](QWidget* w) {
        // The voting and the editor run with the main window's commands disabled; the roll
        // call goes through the "Gestione Assemblea" button, which does the same.
        auto disabilitati = [&finestra](const std::function<void()>& apri) {
            finestra->AbilitaComandiPrincipali(false);
            apri();
            finestra->AbilitaComandiPrincipali(true);
        };
        CercaRipresa(g, {[&finestra] { finestra->Premi(FQRV::GestioneAssemblea); },
                         [&] { disabilitati([&] { ApriVotazione(g, w); }); },
                         [&] { disabilitati([&] { ApriEditorVerbale(g, w); }); }});
        g.ChiudiCatena = 0;
    };
    FQRV principale(g, catene);
    finestra = &principale;
    principale.show();
    principale.Carica(QLocale::system());
    return QApplication::exec();
}
