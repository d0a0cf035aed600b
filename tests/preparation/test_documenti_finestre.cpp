// The meeting's papers from the meeting data menu, offscreen, down to the PDF on disk read
// back with poppler's tools: the notices of every owner or of one, the attendance sheet.
#include "AccessoFile.h"
#include "AssembleaDiProva.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "AvvisiConvocazione.h"
#include "ComandiDocumenti.h"
#include "DatiDocumenti.h"
#include "DocumentiPdf.h"
#include "FIMDA.h"
#include "FSCA.h"
#include "FoglioPresenze.h"
#include "FrasiDocumenti.h"
#include "MSQRV.h"
#include "RiepilogoVoti.h"
#include "Scrivania.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <memory>

namespace F = FrasiDocumenti;

namespace {

// The desktop, answered: the save dialog takes the proposed path (or a chosen one, or is
// cancelled), the viewer records what it was asked to show.
class ScrivaniaDiProva final : public Scrivania {
  public:
    // Records the title, proposal and filter of every request. With annulla set it answers an
    // empty path, as a cancelled dialog would; otherwise it answers risposta if set, else the
    // proposed path.
    QString ChiediPercorsoSalvataggio(QWidget*, const QString& titolo, const QString& proposta,
                                      const QString& filtro) override {
        titoli << titolo;
        proposte << proposta;
        filtri << filtro;
        if (annulla) return {};
        return risposta.isEmpty() ? proposta : risposta;
    }
    // Records each path it is asked to open; apre decides whether the viewer "starts".
    bool ApriDocumento(const QString& percorso) override {
        aperti << percorso;
        return apre;
    }
    // The tests read these lists back to check what the program proposed and opened.
    QStringList titoli, proposte, filtri, aperti;
    QString risposta;
    bool annulla = false;
    bool apre = true;
};

// Waiters still pending when a test ends must not act on the next test's windows.
QObject* attese = nullptr;

// Each waiter is registered against the current attese object, which cleanup deletes at the end of
// every test.
void Quando(const QString& nome, std::function<void(QWidget*)> azione) {
    QuandoOppureChiudi(nome, std::move(azione), attese);
}

// The pages of a PDF as pdftotext reads them.
QStringList Pagine(const QString& pdf, bool impaginato = false) {
    // -layout keeps the column positions, and "-" sends the text to standard output. pdftotext
    // ends each page with a form feed, so the last piece after splitting is blank and is dropped.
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
    // Every run of whitespace becomes one space, so a sentence wrapped across lines can be found
    // with a single contains().
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Every font embedded, and the PDF/A-1b identification.
void ControllaPdfA(const QString& pdf) {
    // pdffonts prints a title line and a dashed line, then one row per font. More than two lines
    // therefore means at least one font. The column index points at the start of "emb", and every
    // font row must read "yes" there.
    const QStringList caratteri = QString::fromUtf8(EseguiProgramma("pdffonts", {pdf}))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(caratteri.size() > 2);
    const qsizetype colonna = caratteri[0].indexOf(QStringLiteral(" emb ")) + 1;
    for (const QString& riga : caratteri.mid(2))
        QVERIFY2(riga.mid(colonna).startsWith(QStringLiteral("yes")), qPrintable(riga));
    // pdfinfo -meta prints the XMP metadata, where PDF/A-1b appears as part 1 with conformance B.
    const QString meta = QString::fromUtf8(EseguiProgramma("pdfinfo", {"-meta", pdf}));
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\"")) &&
                 meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")),
             qPrintable(meta));
}

} // namespace

class ProvaDocumenti : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteProva> a;
    // Passed to the preparation window in place of the real desktop, and reset in init because the
    // member outlives each test.
    ScrivaniaDiProva scrivania;
    QString nome;

    Globali& g() { return a->g; }
    QString Cartella() { return g().PercorsoProgramma + QStringLiteral("/Documenti"); }

    // From the menu: the command, then the meeting as first proposed; `dopo` runs on the menu
    // once the paper is done (the menu stays open), and closes it.
    void DalMenu(int comando, std::function<void(QWidget*)> scelta = nullptr,
                 std::function<void(QWidget*)> dopo = nullptr) {
        // Set only when the menu callback has run to its end, so a menu that never opened fails
        // the test.
        bool fatto = false;
        // Waiters are nested so each window's handler exists before the action that opens it. The
        // meeting chooser handler is registered before the command is pressed, and the owner
        // chooser handler before the first meeting is picked.
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSFDA", [&](QWidget* s) {
                if (scelta) Quando("FSCA", scelta);
                PremiComando(s, "cmdSelezioneFile_0");
            });
            PremiComando(menu, QStringLiteral("cmdDocumenti_%1").arg(comando));
            // Producing a paper must leave the menu open for the next command.
            QVERIFY(menu->isVisible());
            if (dopo) dopo(menu);
            fatto = true;
            // Closing the menu lets ApriPreparazioneAssemblea return to the test.
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        // The menu opens inside this call, so every waiter above has to be registered first.
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr, &scrivania);
        QVERIFY(fatto);
    }

  private Q_SLOTS:
    // Each test builds a fresh environment. Any message box the test has not queued an answer for
    // makes it fail. The clock is fixed at 1 December 2031 so the notices' date is known, and the
    // example meeting is prepared with the Italian locale.
    void init() {
        attese = new QObject;
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        a->orologio.adesso = QDateTime(QDate(2031, 12, 1), QTime(10, 0));
        PreparaAvvio(g(), g(), QLocale(QLocale::Italian));
        nome = PreparaAssembleaDiProva(g());
        scrivania = ScrivaniaDiProva{};
    }
    // The pending waiters are deleted before the environment they would act on.
    void cleanup() {
        delete attese;
        attese = nullptr;
        a.reset();
    }

    // Every owner's notice on a page of its own, with the agenda, both convocations and the
    // proxy form; the file proposed in "Documenti", and shown once written.
    void AvvisiDiTuttiICondomini() {
        // The test is skipped when pdftotext is not installed, since it can read nothing back
        // without it.
        SALTA_SENZA_LETTORE("pdftotext");
        const QString atteso = Cartella() + "/22-12-2031 Esempio - Avvisi di convocazione.pdf";
        // "Yes" answers the "open it?" question, so the viewer must be asked to show the file.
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
        // One page per owner, in the order of the list below.
        QCOMPARE(pagine.size(), nomi.size());
        for (qsizetype k = 0; k < pagine.size(); ++k) {
            const QString p = Piegato(pagine[k]);
            // The addressee, and the same owner in the proxy form; nobody else.
            QVERIFY2(p.contains(F::Destinatario + " " + nomi[k]), qPrintable(p));
            QVERIFY2(p.contains("Il/La sottoscritto/a " + nomi[k] + ", proprietario/a dell'unità"),
                     qPrintable(p));
            // Another owner's name is not looked for where the addressee's own name contains it.
            for (qsizetype j = 0; j < nomi.size(); ++j)
                if (j != k && !nomi[k].contains(nomi[j])) QVERIFY(!p.contains(nomi[j]));
            QVERIFY(p.startsWith("Condominio 'ESEMPIO' Via degli esempi 3 90124 ESEMPIONIA (ES)"));
            QVERIFY(p.contains("Esempionia, 1 dicembre 2031"));
            QVERIFY(p.contains("Oggetto: convocazione dell'assemblea ordinaria dei condomini"));
            // In the Italian locale, the first convocation on 21 December 2031 is named domenica
            // and the second lunedì.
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
        // The queued replies are used in order: Ok for the "SELEZIONARE IL CONDOMINO" warning,
        // then No for the "open it?" question.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(1, [&](QWidget* w) {
            auto* lista = Figlio<QListWidget>(w, "List1");
            QCOMPARE(lista->count(), 10);
            // Each entry shows the owner's name and, in brackets, his millesimi; row 4 is the
            // owner whose file name is expected below.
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
        // The question was declined, so nothing is opened.
        QVERIFY(scrivania.aperti.isEmpty());
        const QStringList pagine = Pagine(atteso);
        QCOMPARE(pagine.size(), 1);
        QVERIFY(Piegato(pagine[0]).contains("Il/La sottoscritto/a Neri Piero, proprietario/a"));
        QVERIFY(!pagine[0].contains("Bianchi"));
        ControllaPdfA(atteso);
        // Titled as that owner's notice.
        QVERIFY(QString::fromUtf8(EseguiProgramma("pdfinfo", {atteso}))
                    .contains(QRegularExpression(
                        "Title: +Avviso di convocazione - Esempio - Neri Piero\n")));
    }

    // The notice of a meeting held by videoconference names the platform and the hour, not a
    // place; a mixed one both; each tells how to connect, with the consent and the proxy form.
    // In the room, nothing of it.
    void AvvisoPerModalita() {
        SALTA_SENZA_LETTORE("pdftotext");
        struct Caso {
            Modalita modalita;
            bool regolamento;
            QStringList presenti, assenti;
        };
        const QString collegati = QStringLiteral(
            "Chi partecipa collegato è considerato presente a tutti gli effetti ed esprime il "
            "proprio voto a voce, per appello nominale; il verbale sarà trasmesso a ciascun "
            "condomino con le stesse modalità del presente avviso.");
        const Caso casi[] = {
            {Modalita::InPresenza,
             false,
             {"in seconda convocazione il giorno lunedì 22 dicembre 2031 alle ore 21,00 presso "
              "Sala condominiale, via degli esempi 3,"},
             {"videoconferenza", "piattaforma", "collegat"}},
            {Modalita::Videoconferenza,
             false,
             {"in prima convocazione il giorno domenica 21 dicembre 2031 alle ore 08,00 in "
              "videoconferenza sulla piattaforma Jitsi Meet;",
              "in seconda convocazione il giorno lunedì 22 dicembre 2031 alle ore 21,00 in "
              "videoconferenza sulla piattaforma Jitsi Meet,",
              "L'assemblea si terrà in videoconferenza (art. 66, sesto comma, disp. att. c.c.), "
              "con il consenso della maggioranza dei condomini espresso in data 15-11-2031. Per "
              "collegarsi, all'ora indicata, si utilizzi la piattaforma Jitsi Meet con il "
              "seguente collegamento: https://meet.jit.si/Esempio.",
              collegati, "a rappresentarlo/a nell'assemblea ordinaria"},
             {"presso Sala condominiale"}},
            {Modalita::Mista,
             true,
             {"in seconda convocazione il giorno lunedì 22 dicembre 2031 alle ore 21,00 presso "
              "Sala condominiale, via degli esempi 3 e in videoconferenza sulla piattaforma "
              "Jitsi Meet,",
              "L'assemblea si terrà in forma mista: si potrà intervenire nel luogo indicato "
              "oppure collegandosi in videoconferenza (art. 66, sesto comma, disp. att. c.c.), "
              "come previsto dal regolamento di condominio. Per collegarsi",
              collegati},
             {"espresso in data"}},
        };
        for (const Caso& c : casi) {
            ModalitaAssemblea m;
            m.modalita = c.modalita;
            m.piattaforma = QStringLiteral("Jitsi Meet");
            m.collegamento = QStringLiteral("https://meet.jit.si/Esempio");
            m.dataConsenso = QStringLiteral("15-11-2031");
            m.previstoDalRegolamento = c.regolamento;
            // The delivery mode is read from a file next to the meeting's data. Removing it gives
            // the in-room default; otherwise the case's mode is written there before the menu
            // runs.
            const QString file = FileModalitaAssemblea(g().CartellaDatiAssemblee, nome);
            if (m.InPresenza())
                QFile::remove(file);
            else
                ScriviTuttoIlFile(file, BytesModalita(m));
            // Ok for a message shown on the way, then No so that the viewer is not asked to open
            // the file.
            a->messaggi.Rispondi(RispostaMsg::Ok);
            a->messaggi.Rispondi(RispostaMsg::No);
            DalMenu(1, [&](QWidget* w) {
                Figlio<QListWidget>(w, "List1")->setCurrentRow(4);
                PremiComando(w, "cmdAvantiAnnulla_0");
            });
            // value(0) yields an empty path if nothing was proposed. The desktop is reset so the
            // next case starts with empty lists, and the PDF is removed so the next case cannot
            // read a stale file.
            const QString pdf = scrivania.proposte.value(0);
            scrivania = ScrivaniaDiProva{};
            // Pages are joined and folded so that sentences crossing a page break are still found.
            const QString p = Piegato(Pagine(pdf).join(QLatin1Char(' ')));
            QFile::remove(pdf);
            for (const QString& t : c.presenti)
                QVERIFY2(p.contains(t), qPrintable(NomeModalita(c.modalita) + ": " + t + "\n" + p));
            for (const QString& t : c.assenti)
                QVERIFY2(!p.contains(t), qPrintable(NomeModalita(c.modalita) + ": " + t));
        }
    }

    // The attendance sheet: every owner's row with his millesimi, the total; headings on every
    // page of a longer list.
    void FoglioPresenze() {
        SALTA_SENZA_LETTORE("pdftotext");
        const QString atteso = Cartella() + "/22-12-2031 Esempio - Foglio presenze.pdf";
        // The viewer is declined so that only the file is checked.
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(2);
        QStringList pagine = Pagine(atteso, true);
        QCOMPARE(pagine.size(), 1);
        const QString p = pagine[0];
        // The column headings, in order, separated by any whitespace that the layout mode puts
        // between them.
        const QRegularExpression testata(
            QStringLiteral("N\\.\\s+Condomino\\s+Millesimi\\s+Presente\\s+Delegato\\s+Firma"));
        QVERIFY2(p.contains(testata), qPrintable(p));
        QVERIFY(p.contains(F::TitoloFoglio));
        QVERIFY(Piegato(p).contains("Assemblea ordinaria dei condomini"));
        QVERIFY(Piegato(p).contains("Seconda convocazione: lunedì 22 dicembre 2031 alle ore "
                                    "21,00 presso Sala condominiale, via degli esempi 3"));
        const char* const righe[][3] = {{"5", "Neri Piero", "143,5000"},
                                        {"10", "Viola Giacinto", "165,3121"}};
        for (const auto& r : righe) {
            // Each expected row stands on its own line: number, name with its regex characters
            // escaped, and millesimi, with nothing after them.
            const QRegularExpression riga(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s+%3\\s*\\n")
                                              .arg(r[0], QRegularExpression::escape(r[1]), r[2]));
            QVERIFY2(p.contains(riga), r[1]);
        }
        QVERIFY(p.contains(
            QRegularExpression(QStringLiteral("Totale \\(10 condomini\\)\\s+1000,0000"))));
        ControllaPdfA(atteso);

        // Sixty owners: three pages, each with its headings; the total on the last.
        g().Proprietari.Svuota();
        // Forty owners at 16,6667 and twenty at 16,6666 make 666,6680 + 333,3320 = 1000,0000, so
        // the total stays exact across pages.
        for (int i = 1; i <= 60; ++i) {
            Proprietario pr;
            pr.Nome = QStringLiteral("Condomino %1").arg(i);
            pr.Separatore = ";";
            pr.Millesimi = i <= 40 ? "16,6667" : "16,6666";
            pr.FineRiga = "\r\n";
            g().Proprietari.Aggiungi(pr);
        }
        // The new owners are written to the condominium's owner file, because the menu reads them
        // from disk.
        QVERIFY(LeggiScriviProprietari(g(), g(), ModoScrivi, g().CartellaProprietari + "/Esempio"));
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(2);
        pagine = Pagine(atteso, true);
        QVERIFY(pagine.size() >= 3);
        int righeViste = 0;
        for (qsizetype k = 0; k < pagine.size(); ++k) {
            QVERIFY2(pagine[k].contains(testata), qPrintable(QString::number(k)));
            QVERIFY(pagine[k].contains(F::TitoloFoglio));
            // Each page carries its own "page k of n" line, built from the same phrase the sheet
            // uses.
            QVERIFY(pagine[k].contains(F::PaginaFoglio.arg(k + 1).arg(pagine.size())));
            // Each owner's name is counted once per page it appears on, so all 60 rows must be
            // printed exactly once in total.
            righeViste += static_cast<int>(pagine[k].count(QRegularExpression("Condomino \\d+")));
            QCOMPARE(pagine[k].contains("Totale (60 condomini)"), k == pagine.size() - 1);
        }
        QCOMPARE(righeViste, 60);
        QVERIFY(pagine.last().contains(
            QRegularExpression(QStringLiteral("Totale \\(60 condomini\\)\\s+1000,0000"))));
    }

    // Read back from the PDF: a joint ownership of 64 characters prints every person whole,
    // one under the other in the name column, and the row holds them all (Ugo was cut off).
    void FoglioPresenzeConComproprietari() {
        SALTA_SENZA_LETTORE("pdftotext");
        QString errore;
        // The same data the menu uses, loaded directly so the first owner's name can be replaced
        // before the sheet is drawn.
        std::optional<DatiDocumenti> d = LeggiDatiDocumenti(g(), g(), nome, errore);
        QVERIFY(d);
        d->condomini[0].nome = "Ferrero Giovanni/Ferrero Lucia/Ferrero Maria Teresa/Ferrero Ugo";
        const QString pdf = a->Percorso("foglio.pdf");
        ScriviTuttoIlFile(pdf, PdfFoglioPresenze(*d));
        const QList<ParolaPdf> parole = ParolePdf(pdf);
        QVERIFY(!parole.isEmpty());
        // The name column's horizontal extent, used to check that every part of the name stays
        // inside it.
        const ColonnaFoglio colonna = Colonna(CCondomino);
        QList<double> righe;
        for (const ParolaPdf& p : parole) {
            // An ellipsis anywhere would mean a name was shortened.
            if (p.testo.contains(QString::fromUtf8("…"))) QFAIL(qPrintable(p.testo));
            if (!p.testo.startsWith("Ferrero")) continue;
            QVERIFY(p.x0 >= colonna.x && p.x1 <= colonna.x + colonna.larghezza);
            righe.append(p.y0);
        }
        QCOMPARE(righe.size(), 4);
        const QString testo = Piegato(TestoPagina(parole, 1));
        for (const char* persona :
             {"Ferrero Giovanni", "Ferrero Lucia", "Ferrero Maria Teresa", "Ferrero Ugo"})
            QVERIFY2(testo.contains(persona), persona);
        // Consecutive name lines are at least one row height apart, minus one unit of tolerance
        // for rounding.
        for (qsizetype k = 1; k < righe.size(); ++k)
            QVERIFY(righe[k] - righe[k - 1] >= AltezzaRiga - 1);
        // The owner's number and millesimi stand within his row; the next owner below it.
        double yNumero = 0, yProssimo = 0;
        for (const ParolaPdf& p : parole) {
            // "50,2000" is the first owner's millesimi and "Blu" starts the next owner's name.
            // Their positions show whether the row grew to hold all four lines.
            if (p.testo == "50,2000") yNumero = p.y0;
            if (p.testo.startsWith("Blu")) yProssimo = p.y0;
        }
        QVERIFY(yNumero > righe.first() && yNumero < righe.last());
        QVERIFY(yProssimo > righe.last() + AltezzaRiga / 2);
    }

    // An owner with a postal address: his name and address stand inside the window of a DL
    // envelope, read back from the PDF's text positions.
    void IndirizzoNellaFinestraDellaBusta() {
        SALTA_SENZA_LETTORE("pdftotext");
        QString errore;
        std::optional<DatiDocumenti> d = LeggiDatiDocumenti(g(), g(), nome, errore);
        QVERIFY(d);
        Recapito r;
        r.nome = "Neri Piero";
        r.indirizzo = QString::fromUtf8("Via Giuseppe Garibaldi 112, scala B");
        r.cap = "20121";
        r.citta = "Milano";
        r.provincia = "MI";
        // Index 4 is Neri Piero, the only owner given a postal address, and the only one the
        // notice is made for.
        d->condomini[4].destinatari = {r};
        const QString pdf = a->Percorso("avviso.pdf");
        ScriviTuttoIlFile(pdf, PdfAvvisi(*d, {4}, QDate(2031, 12, 1)));
        const QList<ParolaPdf> parole = ParolePdf(pdf);
        QVERIFY(!parole.isEmpty());
        // The envelope window as a rectangle in the same coordinates as the words read back from
        // the PDF.
        const QRectF finestra(FinestraBustaDL::X, FinestraBustaDL::Y, FinestraBustaDL::Larghezza,
                              FinestraBustaDL::Altezza);
        QStringList trovate;
        for (const ParolaPdf& p : parole) {
            // Only the first page near the top is searched, so the owner's name repeated in the
            // body and proxy form does not count.
            if (p.pagina != 1 || p.y0 > FinestraBustaDL::Y + FinestraBustaDL::Altezza + 20)
                continue;
            for (const char* w : {"Neri", "Piero", "Garibaldi", "112,", "20121", "Milano", "(MI)"})
                if (p.testo == QString::fromUtf8(w)) {
                    QVERIFY2(finestra.contains(QRectF(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0)),
                             qPrintable(p.testo));
                    trovate << p.testo;
                }
        }
        // All seven words of the address block, each found once inside the window.
        QCOMPARE(trovate.size(), 7);
    }

    // One file per owner, and a mail message for those with a PEC or an e-mail: parsed by
    // Python's email package, each has its recipient (the PEC preferred), the subject, the
    // text and the owner's PDF attached byte for byte; the summary counts the three ways.
    void UnFilePerCondominoEPosta() {
        // The messages are parsed with Python's email package, so without python3 the test is
        // skipped.
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QSKIP("python3 non è installato: ./test.sh lo installa");
        QString errore;
        std::optional<DatiDocumenti> d = LeggiDatiDocumenti(g(), g(), nome, errore);
        QVERIFY(d);
        // This owner has both an e-mail address and a PEC, so the PEC must be used. Blu Celeste
        // has only e-mail; Viola Giacinto has only a postal address.
        Recapito pec{"Neri Piero", {}, {}, {}, {}, "piero@esempio.it", "neri@pec.esempio.it", {}};
        d->condomini[4].destinatari = {pec};
        Recapito email{"Blu Celeste", {}, {}, {}, {}, "celeste.blu@esempio.it", {}, {}};
        d->condomini[1].destinatari = {email};
        Recapito carta{"Viola Giacinto", "Via Roma 1", "90124", "Esempionia", "ES", {}, {}, {}};
        d->condomini[9].destinatari = {carta};
        // The colon, slash, asterisk and question mark cannot stand in a file name. Each must
        // become "-", as the expected "004 Caio- Giuseppe - Sempronio- Antonina-.pdf" shows.
        d->condomini[3].nome = "Caio: Giuseppe / Sempronio* Antonina?";
        const QString cartella = a->Percorso("Avvisi per condomino");
        const EsitoAvvisiSeparati esito =
            ScriviAvvisiSeparati(g().disco, *d, QDate(2031, 12, 1), a->orologio.adesso, cartella);
        QVERIFY(esito.esito.ok());
        // Two owners go by mail, so the other 8 go on paper. Of those, 7 have no address at all,
        // since Viola Giacinto has one.
        QCOMPARE(esito.riepilogo.pec, 1);
        QCOMPARE(esito.riepilogo.email, 1);
        QCOMPARE(esito.riepilogo.carta, 8);
        QCOMPARE(esito.riepilogo.senzaIndirizzo.size(), 7);
        QVERIFY(!esito.riepilogo.senzaIndirizzo.contains("Viola Giacinto"));
        QVERIFY(esito.riepilogo.Testo().contains("(PEC): 1"));
        const QStringList file = QDir(cartella).entryList(QDir::Files, QDir::Name);
        // 10 PDFs, one per owner, plus the 2 mail messages. Each file is prefixed with the owner's
        // position in three digits.
        QCOMPARE(file.size(), 12);
        QVERIFY(file.contains("004 Caio- Giuseppe - Sempronio- Antonina-.pdf"));
        QVERIFY(file.contains("005 Neri Piero.eml"));
        QVERIFY(file.contains("002 Blu Celeste.eml"));

        // The script prints six lines in this order: recipient, subject, the body's first line,
        // the attachment count, type and file name, the attachment's SHA-256, and True if parsing
        // found no defects and no CRLF-separated line exceeds 78 bytes.
        const char* script = R"(
import sys, email, email.policy, hashlib
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
corpo = m.get_body(preferencelist=('plain',)).get_content()
allegati = list(m.iter_attachments())
a = allegati[0]
print(m['To'].addresses[0].addr_spec)
print(m['Subject'])
print(corpo.splitlines()[0])
print(len(allegati), a.get_content_type(), a.get_filename())
print(hashlib.sha256(a.get_payload(decode=True)).hexdigest())
print(m.defects == [] and all(len(l) <= 78 for l in open(sys.argv[1], 'rb').read().split(b'\r\n')))
)";
        const struct {
            const char* eml;
            const char* a;
            const char* saluto;
        } casi[] = {{"005 Neri Piero", "neri@pec.esempio.it", "Gentile Neri Piero,"},
                    {"002 Blu Celeste", "celeste.blu@esempio.it", "Gentile Blu Celeste,"}};
        for (const auto& c : casi) {
            const QString base = cartella + "/" + c.eml;
            const QStringList righe =
                QString::fromUtf8(EseguiProgramma("python3", {"-c", script, base + ".eml"}))
                    .split('\n');
            QVERIFY2(righe.size() >= 6, qPrintable(righe.join('|')));
            QCOMPARE(righe[0], QString::fromUtf8(c.a));
            QCOMPARE(righe[1], QString::fromUtf8("Convocazione dell'assemblea ordinaria del "
                                                 "21/12/2031 - Condominio 'ESEMPIO'"));
            QCOMPARE(righe[2], QString::fromUtf8(c.saluto));
            QCOMPARE(righe[3], "1 application/pdf " + QString::fromUtf8(c.eml) + ".pdf");
            // The attached bytes must hash the same as the owner's PDF written beside the message.
            QCOMPARE(righe[4],
                     QString::fromLatin1(QCryptographicHash::hash(LeggiTuttoIlFile(base + ".pdf"),
                                                                  QCryptographicHash::Sha256)
                                             .toHex()));
            QCOMPARE(righe[5], QStringLiteral("True"));
        }
    }

    // From the menu: the folder proposed in "Documenti", a PDF per owner, the summary told
    // (nobody has an address yet), the folder not opened when declined.
    void UnFilePerCondominoDalMenu() {
        // "No" declines opening the folder once the summary is shown.
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(3);
        const QString cartella = Cartella() + "/22-12-2031 Esempio - Avvisi per condomino";
        QCOMPARE(scrivania.proposte, QStringList({cartella}));
        // With no addresses in the register, every owner gets a PDF and no mail message is
        // written.
        QCOMPARE(QDir(cartella).entryList({"*.pdf"}, QDir::Files).size(), 10);
        QVERIFY(QDir(cartella).entryList({"*.eml"}, QDir::Files).isEmpty());
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        const QString testo = a->messaggi.mostrati[0].testo;
        QVERIFY2(
            testo.startsWith("GLI AVVISI SONO STATI SALVATI NELLA CARTELLA:\r\n\r\n" + cartella),
            qPrintable(testo));
        QVERIFY(testo.contains("(PEC): 0\r\n"));
        QVERIFY(testo.contains("SU CARTA: 10"));
        QVERIFY(testo.contains("SENZA INDIRIZZO NELL'ANAGRAFE:\r\nBianchi Sofonisba/Neri Ugo"));
        QVERIFY(scrivania.aperti.isEmpty());
    }

    // Cancelled on the way, or failed: nothing written, the failure told, the menu still there.
    void AnnullatoOFallito() {
        // The meeting's choice cancelled.
        Quando("FIMDA", [&](QWidget* menu) {
            // The second button of the meeting chooser cancels, so the command does nothing and
            // the menu stays.
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_1"); });
            PremiComando(menu, "cmdDocumenti_0");
            QVERIFY(menu->isVisible());
            // The save dialog cancelled.
            scrivania.annulla = true;
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            // The save dialog was asked once and cancelled, so no file exists at the proposed
            // path.
            QCOMPARE(scrivania.proposte.size(), 1);
            QVERIFY(!QFileInfo::exists(scrivania.proposte[0]));
            // The owner's choice cancelled.
            scrivania.annulla = false;
            Quando("FSFDA", [&](QWidget* s) {
                // Closing the owner chooser abandons the notice before any save dialog, so the
                // count stays at one and no message is shown.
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
            // An EACCES error is injected when the file is created, and Ok answers the error
            // report that follows.
            a->guasti.Imposta(ProvaGuasti::Fase::Creazione, EACCES);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            // The injected error is cleared so the following steps write normally.
            a->guasti.Imposta(std::nullopt);
            QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
            QCOMPARE(
                a->messaggi.mostrati[0].testo,
                TestoErroreConNome("SalvaDocumento", percorso, ErroreFile::AutorizzazioneNegata));
            QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
            // The failed save leaves no partial file in the folder.
            QVERIFY(QDir(QFileInfo(percorso).path()).isEmpty());

            // A name typed without its extension gets it; a viewer that cannot start is told.
            scrivania.risposta = a->Percorso("foglio");
            scrivania.apre = false;
            // Si answers the "open it?" question; Ok answers the report that the viewer could not
            // start.
            a->messaggi.Rispondi(RispostaMsg::Si);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_0"); });
            PremiComando(menu, "cmdDocumenti_2");
            // ".pdf" was appended to the typed name, both for the file written and for the one the
            // viewer was asked to open.
            QCOMPARE(scrivania.aperti, QStringList({a->Percorso("foglio.pdf")}));
            QVERIFY(QFileInfo(a->Percorso("foglio.pdf")).size() > 0);
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     "NON E' STATO POSSIBILE APRIRE IL DOCUMENTO:\r\n\r\n" +
                         a->Percorso("foglio.pdf"));
            // Closing the menu ends the single menu callback that holds all these steps.
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr, &scrivania);
    }

    // The vote summary: a page per item voted, each voter under his vote with his millesimi,
    // the totals, the majority and its verdict; without votes kept, told so.
    void RiepilogoDelleVotazioni() {
        SALTA_SENZA_LETTORE("pdftotext");
        // Loading the meeting sets the minutes file, from which the votes file's path is derived.
        QVERIFY(CaricaAssemblea(g(), g(), g(), g(), nome));
        const QString fileVoti = FileVotazioni(g().FileVerbaleTXT);
        a->messaggi.Rispondi(RispostaMsg::Ok);
        // With no votes file yet, the command only reports this and never proposes a save path.
        DalMenu(4);
        QCOMPARE(a->messaggi.mostrati.back().testo,
                 QStringLiteral("NON CI SONO VOTAZIONI REGISTRATE PER L'ASSEMBLEA DEL 22-12-2031"));
        QVERIFY(scrivania.proposte.isEmpty());

        VotazioneVoce prima;
        prima.numero = QStringLiteral("1)");
        prima.testo = QStringLiteral("Approvazione del rendiconto");
        // Head counts are plain numbers; millesimi are stored in ten-thousandths. For example,
        // 4005000 prints as 400,5000. The three "S" voters make 1505000 + 1500000 + 1000000 =
        // 4005000, matching valoreFigura. The base 10000000 is 1000,0000, and the limit 3333334 is
        // 333,3334.
        prima.testeFigura = 3;
        prima.testeBase = 5;
        prima.testeLimite = 3;
        prima.testeRaggiunta = true;
        prima.valoreFigura = 4005000;
        prima.valoreBase = 10000000;
        prima.valoreLimite = 3333334;
        prima.valoreRaggiunta = true;
        // The contrary vote, 410,0000, outweighs the favourable 400,5000, which the summary must
        // point out.
        prima.avvisoContrari = true;
        prima.voti = {{1, QStringLiteral("Rossi Mario"), 1505000, 'S'},
                      {2, QStringLiteral("Bianchi Sofonisba/Neri Ugo"), 1500000, 'S'},
                      {4, QStringLiteral("Verdi Anna"), 4100000, 'N'},
                      {6, QStringLiteral("Gialli Carlo"), 1000000, 'S'},
                      {7, QStringLiteral("Bruni Elsa"), 850000, 'A'}};
        VotazioneVoce rinviata;
        rinviata.numero = QStringLiteral("2)");
        rinviata.testo = QStringLiteral("Rifacimento della facciata");
        // An item without a quorum gets a page of its own saying it was postponed, so the PDF has
        // two pages.
        rinviata.stato = VotazioneVoce::QuorumMancante;
        ScriviTuttoIlFile(fileVoti, BytesVotazione(prima) + BytesVotazione(rinviata));
        const QString atteso = Cartella() + "/22-12-2031 Esempio - Riepilogo delle votazioni.pdf";
        a->messaggi.Rispondi(RispostaMsg::No);
        DalMenu(4);
        QCOMPARE(scrivania.proposte.last(), atteso);
        const QStringList pagine = Pagine(atteso, true);
        QCOMPARE(pagine.size(), 2);
        const QString p = pagine[0];
        // Each heading's part of the page, up to its total.
        const auto parte = [&p](const QString& titolo, const QString& totale) {
            const qsizetype da = p.indexOf(QRegularExpression("\\n\\s*" + titolo + "\\s*\\n"));
            const qsizetype a = p.indexOf(totale, da);
            return da < 0 || a < 0 ? QString() : p.mid(da, a - da + 200).section('\n', 0, -1);
        };
        const struct {
            const char* titolo;
            const char* totale;
            QStringList voti;
            const char* somma;
        } gruppi[] = {
            {"Favorevoli",
             "Totale favorevoli: 3 condomini",
             {"Rossi Mario\\s+150,5000", "Bianchi Sofonisba/Neri Ugo\\s+150,0000",
              "Gialli Carlo\\s+100,0000"},
             "400,5000"},
            {"Contrari", "Totale contrari: 1 condomino", {"Verdi Anna\\s+410,0000"}, "410,0000"},
            {"Astenuti", "Totale astenuti: 1 condomino", {"Bruni Elsa\\s+85,0000"}, "85,0000"},
        };
        for (const auto& g : gruppi) {
            const QString testo = parte(QString::fromUtf8(g.titolo), QString::fromUtf8(g.totale));
            QVERIFY2(!testo.isEmpty(), g.titolo);
            const QString finoAlTotale = testo.left(testo.indexOf(QString::fromUtf8(g.totale)));
            for (const QString& v : g.voti)
                QVERIFY2(finoAlTotale.contains(QRegularExpression(v)), qPrintable(v + "\n" + p));
            // Nobody else under this heading.
            QCOMPARE(finoAlTotale.count(QRegularExpression(",\\d{4}")), g.voti.size());
            QVERIFY2(testo.contains(QRegularExpression(QString::fromUtf8(g.totale) + "\\s+" +
                                                       QString::fromUtf8(g.somma))),
                     qPrintable(testo));
        }
        const QString piegato = Piegato(p);
        QVERIFY(piegato.contains("1) Approvazione del rendiconto"));
        QVERIFY(piegato.contains("Maggioranza richiesta: Ordinaria (art. 1136 c. 3)"));
        QVERIFY(piegato.contains("Per teste: raggiunta (3 favorevoli su 5 intervenuti, almeno 3)"));
        QVERIFY(
            piegato.contains("Per millesimi: raggiunta (400,5000 su 1000,0000, almeno 333,3334)"));
        QVERIFY(piegato.contains("Esito: maggioranza RAGGIUNTA"));
        QVERIFY(piegato.contains("i contrari rappresentano più millesimi dei favorevoli"));
        QVERIFY(Piegato(pagine[1]).contains("Manca il quorum: la delibera è stata rinviata"));
        QVERIFY(Piegato(pagine[1]).contains("2) Rifacimento della facciata"));
    }

    // No meeting prepared: told as the modification tells it.
    void NessunaAssemblea() {
        // Removing the meeting's file leaves no meeting to choose, so the command reports that and
        // opens no chooser.
        QVERIFY(QFile::remove(g().CartellaAssemblee + "/" + nome));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Quando("FIMDA", [&](QWidget* menu) {
            PremiComando(menu, "cmdDocumenti_2");
            PremiComando(menu, "cmdAvantiAnnulla_2");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr, &scrivania);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].testo,
                 QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"));
        QVERIFY(scrivania.proposte.isEmpty());
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup.
QTEST_MAIN(ProvaDocumenti)
#include "test_documenti_finestre.moc"
