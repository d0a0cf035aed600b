// The meeting's papers from the meeting data menu, offscreen, down to the PDF on disk read
// back with poppler's tools: the notices of every owner or of one, the attendance sheet.
#include "AccessoFile.h"
#include "AssembleaDiProva.h"
#include "Avvio.h"
#include "FIMDA.h"
#include "FSCA.h"
#include "FrasiDocumenti.h"
#include "MSQRV.h"
#include "Scrivania.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <memory>

namespace F = FrasiDocumenti;

namespace {

// The desktop, answered: the save dialog takes the proposed path (or a chosen one, or is
// cancelled), the viewer records what it was asked to show.
class ScrivaniaDiProva final : public Scrivania {
  public:
    QString ChiediPercorsoSalvataggio(QWidget*, const QString& titolo, const QString& proposta,
                                      const QString& filtro) override {
        titoli << titolo;
        proposte << proposta;
        filtri << filtro;
        if (annulla) return {};
        return risposta.isEmpty() ? proposta : risposta;
    }
    bool ApriDocumento(const QString& percorso) override {
        aperti << percorso;
        return apre;
    }
    QStringList titoli, proposte, filtri, aperti;
    QString risposta;
    bool annulla = false;
    bool apre = true;
};

// Waiters still pending when a test ends must not act on the next test's windows.
QObject* attese = nullptr;

void Quando(const QString& nome, std::function<void(QWidget*)> azione) {
    QuandoOppureChiudi(nome, std::move(azione), attese);
}

// The pages of a PDF as pdftotext reads them.
QStringList Pagine(const QString& pdf, bool impaginato = false) {
    QStringList argomenti;
    if (impaginato) argomenti << QStringLiteral("-layout");
    argomenti << pdf << QStringLiteral("-");
    QStringList pagine = QString::fromUtf8(EseguiProgramma(QStringLiteral("pdftotext"), argomenti))
                             .split(QLatin1Char('\f'));
    if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
    return pagine;
}

// Blanks and line breaks folded, so that a sentence reads whole across its lines.
QString Piegato(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Every font embedded, and the PDF/A-1b identification.
void ControllaPdfA(const QString& pdf) {
    const QStringList caratteri = QString::fromUtf8(EseguiProgramma("pdffonts", {pdf}))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(caratteri.size() > 2);
    const qsizetype colonna = caratteri[0].indexOf(QStringLiteral(" emb ")) + 1;
    for (const QString& riga : caratteri.mid(2))
        QVERIFY2(riga.mid(colonna).startsWith(QStringLiteral("yes")), qPrintable(riga));
    const QString meta = QString::fromUtf8(EseguiProgramma("pdfinfo", {"-meta", pdf}));
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\"")) &&
                 meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")),
             qPrintable(meta));
}

} // namespace

class ProvaDocumenti : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteProva> a;
    ScrivaniaDiProva scrivania;
    QString nome;

    Globali& g() { return a->g; }
    QString Cartella() { return g().PercorsoProgramma + QStringLiteral("/Documenti"); }

    // From the menu: the command, then the meeting as first proposed; `dopo` runs on the menu
    // once the paper is done (the menu stays open), and closes it.
    void DalMenu(int comando, std::function<void(QWidget*)> scelta = nullptr,
                 std::function<void(QWidget*)> dopo = nullptr) {
        bool fatto = false;
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSFDA", [&](QWidget* s) {
                if (scelta) Quando("FSCA", scelta);
                PremiComando(s, "cmdSelezioneFile_0");
            });
            PremiComando(menu, QStringLiteral("cmdDocumenti_%1").arg(comando));
            QVERIFY(menu->isVisible());
            if (dopo) dopo(menu);
            fatto = true;
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        ApriPreparazioneAssemblea(g(), nullptr, &scrivania);
        QVERIFY(fatto);
    }

  private Q_SLOTS:
    void init() {
        attese = new QObject;
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        a->orologio.adesso = QDateTime(QDate(2031, 12, 1), QTime(10, 0));
        PreparaAvvio(g(), QLocale(QLocale::Italian));
        nome = PreparaAssembleaDiProva(g());
        scrivania = ScrivaniaDiProva{};
    }
    void cleanup() {
        ProvaGuasti::Imposta(std::nullopt);
        delete attese;
        attese = nullptr;
        a.reset();
    }

    // Every owner's notice on a page of its own, with the agenda, both convocations and the
    // proxy form; the file proposed in "Documenti", and shown once written.
    void AvvisiDiTuttiICondomini() {
        SALTA_SENZA_LETTORE("pdftotext");
        const QString atteso = Cartella() + "/22-12-2031 Esempio - Avvisi di convocazione.pdf";
        a->messaggi.Rispondi(RispostaMsg::Si);
        DalMenu(0);
        QCOMPARE(scrivania.proposte, QStringList({atteso}));
        QCOMPARE(scrivania.filtri, QStringList({"Documenti PDF (*.pdf)"}));
        QCOMPARE(scrivania.aperti, QStringList({atteso}));
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        const MessaggioMostrato& m = a->messaggi.mostrati[0];
        QCOMPARE(m.testo, "IL DOCUMENTO E' STATO SALVATO NEL FILE:\r\n\r\n" + atteso +
                              "\r\n\r\nVuoi aprirlo ?");
        QCOMPARE(m.stile, StileMsg::SiNo | StileMsg::Domanda);
        QCOMPARE(m.titolo, QStringLiteral("DOCUMENTI ASSEMBLEA"));
        QCOMPARE(g().ChiudiCatena, 0);

        const QStringList pagine = Pagine(atteso, true);
        const QStringList nomi = {"Bianchi Sofonisba/Neri Ugo",
                                  "Blu Celeste",
                                  "Caio Antonina",
                                  "Caio Giuseppe / Sempronio Antonina",
                                  "Neri Piero",
                                  "Rossi Giuseppina/Bianchi Onofrio",
                                  "Sempronio Guido",
                                  "Tizio Giuseppe",
                                  "Verdi Giangiacomo",
                                  "Viola Giacinto"};
        QCOMPARE(pagine.size(), nomi.size());
        for (qsizetype k = 0; k < pagine.size(); ++k) {
            const QString p = Piegato(pagine[k]);
            // The addressee, and the same owner in the proxy form; nobody else.
            QVERIFY2(p.contains(F::Destinatario + " " + nomi[k]), qPrintable(p));
            QVERIFY2(p.contains("Il/La sottoscritto/a " + nomi[k] + ", proprietario/a dell'unità"),
                     qPrintable(p));
            for (qsizetype j = 0; j < nomi.size(); ++j)
                if (j != k && !nomi[k].contains(nomi[j])) QVERIFY(!p.contains(nomi[j]));
            QVERIFY(p.startsWith("Condominio 'ESEMPIO' Via degli esempi 3 90124 ESEMPIONIA (ES)"));
            QVERIFY(p.contains("lunedì 1 dicembre 2031"));
            QVERIFY(p.contains("Oggetto: convocazione dell'assemblea ordinaria dei condomini"));
            QVERIFY(p.contains("in prima convocazione il giorno domenica 21 dicembre 2031 alle "
                               "ore 08,00 presso Portineria, via degli esempi 3;"));
            QVERIFY(p.contains("in seconda convocazione il giorno lunedì 22 dicembre 2031 alle "
                               "ore 21,00 presso Sala condominiale, via degli esempi 3,"));
            QVERIFY(p.contains("ORDINE DEL GIORNO"));
            for (const auto& [numero, voce] : kOrdineDelGiorno)
                QVERIFY2(p.contains(QString::fromUtf8(numero) + " " + QString::fromUtf8(voce)),
                         voce);
            // The proxy form's lines.
            QVERIFY(p.contains(F::Ritagliare + " DELEGA"));
            QVERIFY(p.contains("delega il/la sig./sig.ra " + F::VuotoNome +
                               " a rappresentarlo/a nell'assemblea ordinaria dei condomini del "
                               "21-12-2031 (prima convocazione) e del 22-12-2031 (seconda "
                               "convocazione), conferendogli ogni più ampio potere."));
            QVERIFY(
                p.contains(F::LuogoEData + F::VuotoData + " " + F::FirmaDelegante + F::VuotoFirma));
            QVERIFY(p.endsWith(F::FirmaDelegante + F::VuotoFirma));
        }
        ControllaPdfA(atteso);
    }

    // One owner's notice: the owner chosen in a list; the viewer declined.
    void AvvisoPerUnCondomino() {
        SALTA_SENZA_LETTORE("pdftotext");
        a->messaggi.Rispondi(RispostaMsg::Ok);
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(1, [&](QWidget* w) {
            auto* lista = Figlio<QListWidget>(w, "List1");
            QCOMPARE(lista->count(), 10);
            QCOMPARE(lista->item(4)->text(), QStringLiteral("Neri Piero  (143,5000)"));
            QCOMPARE(lista->accessibleName(), QStringLiteral("Condomino a cui inviare l'avviso:"));
            // Nothing chosen yet.
            PremiComando(w, "cmdAvantiAnnulla_0");
            QCOMPARE(a->messaggi.mostrati.back().testo, QStringLiteral("SELEZIONARE IL CONDOMINO"));
            QVERIFY(w->isVisible());
            lista->setCurrentRow(4);
            PremiComando(w, "cmdAvantiAnnulla_0");
        });
        const QString atteso =
            Cartella() + "/22-12-2031 Esempio - Avviso di convocazione - Neri Piero.pdf";
        QCOMPARE(scrivania.proposte, QStringList({atteso}));
        QVERIFY(scrivania.aperti.isEmpty());
        const QStringList pagine = Pagine(atteso);
        QCOMPARE(pagine.size(), 1);
        QVERIFY(Piegato(pagine[0]).contains("Il/La sottoscritto/a Neri Piero, proprietario/a"));
        QVERIFY(!pagine[0].contains("Bianchi"));
        ControllaPdfA(atteso);
    }

    // The attendance sheet: every owner's row with his millesimi, the total; headings on every
    // page of a longer list.
    void FoglioPresenze() {
        SALTA_SENZA_LETTORE("pdftotext");
        const QString atteso = Cartella() + "/22-12-2031 Esempio - Foglio presenze.pdf";
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(2);
        QStringList pagine = Pagine(atteso, true);
        QCOMPARE(pagine.size(), 1);
        const QString p = pagine[0];
        const QRegularExpression testata(
            QStringLiteral("N\\.\\s+Condomino\\s+Millesimi\\s+Presente\\s+Delegato\\s+Firma"));
        QVERIFY2(p.contains(testata), qPrintable(p));
        QVERIFY(p.contains(F::TitoloFoglio));
        QVERIFY(Piegato(p).contains("Assemblea ordinaria dei condomini"));
        QVERIFY(Piegato(p).contains("Seconda convocazione: lunedì 22 dicembre 2031 alle ore "
                                    "21,00 presso Sala condominiale, via degli esempi 3"));
        const char* const righe[][3] = {{"1", "Bianchi Sofonisba/Neri Ugo", "50,2000"},
                                        {"5", "Neri Piero", "143,5000"},
                                        {"10", "Viola Giacinto", "165,3121"}};
        for (const auto& r : righe) {
            const QRegularExpression riga(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s+%3\\s*\\n")
                                              .arg(r[0], QRegularExpression::escape(r[1]), r[2]));
            QVERIFY2(p.contains(riga), r[1]);
        }
        QVERIFY(p.contains(
            QRegularExpression(QStringLiteral("Totale \\(10 condomini\\)\\s+1000,0000"))));
        ControllaPdfA(atteso);

        // Sixty owners: three pages, each with its headings; the total on the last.
        g().Proprietari.Svuota();
        for (int i = 1; i <= 60; ++i) {
            Proprietario pr;
            pr.Nome = QStringLiteral("Condomino %1").arg(i);
            pr.Separatore = ";";
            pr.Millesimi = i <= 40 ? "16,6667" : "16,6666";
            pr.FineRiga = "\r\n";
            g().Proprietari.Aggiungi(pr);
        }
        QVERIFY(LeggiScriviProprietari(g(), ModoScrivi, g().CartellaProprietari + "/Esempio"));
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(2);
        pagine = Pagine(atteso, true);
        QVERIFY(pagine.size() >= 3);
        int righeViste = 0;
        for (qsizetype k = 0; k < pagine.size(); ++k) {
            QVERIFY2(pagine[k].contains(testata), qPrintable(QString::number(k)));
            QVERIFY(pagine[k].contains(F::TitoloFoglio));
            QVERIFY(pagine[k].contains(F::PaginaFoglio.arg(k + 1).arg(pagine.size())));
            righeViste += static_cast<int>(pagine[k].count(QRegularExpression("Condomino \\d+")));
            QCOMPARE(pagine[k].contains("Totale (60 condomini)"), k == pagine.size() - 1);
        }
        QCOMPARE(righeViste, 60);
        QVERIFY(pagine.last().contains(
            QRegularExpression(QStringLiteral("Totale \\(60 condomini\\)\\s+1000,0000"))));
    }

    // Cancelled on the way, or failed: nothing written, the failure told, the menu still there.
    void AnnullatoOFallito() {
        // The meeting's choice cancelled.
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_1"); });
            PremiComando(menu, "cmdDocumenti_0");
            QVERIFY(menu->isVisible());
            QCOMPARE(g().ChiudiCatena, 0);
            // The save dialog cancelled.
            scrivania.annulla = true;
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            QCOMPARE(scrivania.proposte.size(), 1);
            QVERIFY(!QFileInfo::exists(scrivania.proposte[0]));
            // The owner's choice cancelled.
            scrivania.annulla = false;
            Quando("FSFDA", [&](QWidget* s) {
                Quando("FSCA", [&](QWidget* w) { w->close(); });
                PremiComando(s, "cmdSelezioneFile_0");
            });
            PremiComando(menu, "cmdDocumenti_1");
            QCOMPARE(scrivania.proposte.size(), 1);
            QCOMPARE(a->messaggi.mostrati.size(), size_t(0));

            // A folder that cannot be written: the report names the file; nothing is left.
            const QString percorso = a->Percorso("sola lettura/foglio.pdf");
            QDir().mkpath(QFileInfo(percorso).path());
            scrivania.risposta = percorso;
            ProvaGuasti::Imposta(ProvaGuasti::Fase::Creazione, EACCES);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            ProvaGuasti::Imposta(std::nullopt);
            QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
            QCOMPARE(
                a->messaggi.mostrati[0].testo,
                TestoErroreConNome("SalvaDocumento", percorso, ErroreFile::AutorizzazioneNegata));
            QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
            QVERIFY(QDir(QFileInfo(percorso).path()).isEmpty());

            // A name typed without its extension gets it; a viewer that cannot start is told.
            scrivania.risposta = a->Percorso("foglio");
            scrivania.apre = false;
            a->messaggi.Rispondi(RispostaMsg::Si);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            QCOMPARE(scrivania.aperti, QStringList({a->Percorso("foglio.pdf")}));
            QVERIFY(QFileInfo(a->Percorso("foglio.pdf")).size() > 0);
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     "NON E' STATO POSSIBILE APRIRE IL DOCUMENTO:\r\n\r\n" +
                         a->Percorso("foglio.pdf"));
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        ApriPreparazioneAssemblea(g(), nullptr, &scrivania);
    }

    // No meeting prepared: told as the modification tells it.
    void NessunaAssemblea() {
        QVERIFY(QFile::remove(g().CartellaAssemblee + "/" + nome));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Quando("FIMDA", [&](QWidget* menu) {
            PremiComando(menu, "cmdDocumenti_2");
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        ApriPreparazioneAssemblea(g(), nullptr, &scrivania);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].testo,
                 QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"));
        QVERIFY(scrivania.proposte.isEmpty());
    }
};

QTEST_MAIN(ProvaDocumenti)
#include "test_documenti_finestre.moc"
