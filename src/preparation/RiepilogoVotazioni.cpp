/*
 * Lays out the vote summary on A4 pages through a Flusso: each item voted on starts a new page
 * with its text, then, for favourable, contrary and abstaining votes, the names with their
 * millesimi and a total line, then the majority required and the verdict by heads and by
 * millesimi. The flow's header callback shares two variables with the loop, the item being laid
 * out and whether its first page has been headed, so that pages an item runs onto are marked.
 * Millesimi stay integers in ten-thousandths until written, and page numbers are added after
 * everything is laid out.
 */
#include "RiepilogoVotazioni.h"

#include "Maggioranze.h"

namespace {

// Margins from the sheet's millimetre unit: 20 mm at the sides, 16 mm at the top, 18 mm at the
// bottom, and a 6 mm indent for the name lists.
constexpr double Mm = FoglioA4::Mm;
constexpr double Sinistra = 20 * Mm;
constexpr double Destra = FoglioA4::Larghezza - 20 * Mm;
constexpr double Alto = 16 * Mm;
constexpr double Basso = FoglioA4::Altezza - 18 * Mm;
constexpr double Rientro = 6 * Mm;

struct Gruppo {
    char voto;
    const char* titolo;
    const char* totale;
};
// The three groups in the order printed, each matched by its vote letter against
// VotoRiepilogo::voto; a vote with any other letter appears in no group.
constexpr Gruppo kGruppi[] = {
    {'S', "Favorevoli", "Totale favorevoli"},
    {'N', "Contrari", "Totale contrari"},
    {'A', "Astenuti", "Totale astenuti"},
};

QString Esito(bool raggiunta) {
    return raggiunta ? QStringLiteral("raggiunta") : QStringLiteral("non raggiunta");
}

// A name at the left and its millesimi flush right, on one line.
void RigaConMillesimi(Flusso& f, const QString& nome, const QString& millesimi, StileTesto c) {
    const double h = f.metrica.Interlinea(c);
    const double larghezzaMillesimi = f.metrica.Larghezza(millesimi, c);
    // Room for one line is ensured before Y is read, so that after a page break both texts go on
    // the new page at the same height.
    f.TieniInsieme(h);
    const double y = f.Y();
    f.Corrente().scritte.append(
        {f.sinistra + Rientro, y,
         Accorcia(nome, f.destra - f.sinistra - Rientro - larghezzaMillesimi - 12, c, f.metrica),
         c});
    f.Corrente().scritte.append({f.destra - larghezzaMillesimi, y, millesimi, c});
    f.ImpostaY(y + h);
}

} // namespace

QString TestoMillesimiEsatti(int64_t valore, const QString& separatoreDecimale) {
    // Integer split in ten-thousandths: 12345678 gives 1234 and 5678, so '1234,5678' with a comma;
    // -5 gives '-0,0005', the sign written apart from the padded digits.
    const QString segno = valore < 0 ? QStringLiteral("-") : QString();
    const int64_t a = valore < 0 ? -valore : valore;
    return segno + QString::number(a / 10000) + separatoreDecimale +
           QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
}

QList<Pagina> ComponiRiepilogoVotazioni(const DatiDocumenti& dati, const QList<VotazioneVoce>& voci,
                                        const Metrica& m) {
    QList<Pagina> pagine;
    Flusso f(pagine, m, Sinistra, Destra, Alto, Basso);
    const QString& sep = dati.separatoreDecimale;
    const VotazioneVoce* voce = nullptr;
    // The header callback reads `voce` and `primaPagina`; both are set before each item's first
    // page is started.
    bool primaPagina = true;
    // Every page names the condominium, the meeting and the item it is about.
    f.intestazione = [&](Flusso& fl) {
        if (!dati.intestazione.isEmpty())
            fl.Riga(
                Accorcia(dati.intestazione.first(), Destra - Sinistra, StileTesto::Grassetto, m),
                StileTesto::Grassetto);
        fl.Riga(QStringLiteral("Riepilogo delle votazioni dell'assemblea ") + dati.Tipo() +
                    QStringLiteral(" del ") + dati.seconda.data,
                StileTesto::Piccolo);
        fl.Linea();
        fl.Spazio(6);
        // An item that runs over says so at the top of the next page.
        if (voce && !primaPagina)
            fl.Riga(voce->numero + QStringLiteral(" (segue)"), StileTesto::PiccoloGrassetto);
        // Cleared after an item's first header, so only the pages that follow it get the '(segue)'
        // line.
        primaPagina = false;
    };
    for (const VotazioneVoce& v : voci) {
        voce = &v;
        // Reset for each item so that the header of its opening page omits '(segue)'; every item
        // starts on a page of its own.
        primaPagina = true;
        f.NuovaPagina();
        f.ParagrafoNumerato(v.numero, v.testo, StileTesto::Grassetto, 0, 14 * Mm);
        f.Spazio(8);
        // Without quorum only the note is written: no lists, totals or verdict for that item.
        if (v.stato == VotazioneVoce::QuorumMancante) {
            f.Paragrafo(QStringLiteral("Manca il quorum: la delibera è stata rinviata, senza "
                                       "votazione."),
                        StileTesto::Normale);
            continue;
        }
        for (const Gruppo& g : kGruppi) {
            // Two passes over the votes for each group: the first counts them and sums their
            // ten-thousandths for the total, the second writes each name.
            int quanti = 0;
            int64_t valore = 0;
            for (const VotoRiepilogo& x : v.voti)
                if (x.voto == g.voto) {
                    ++quanti;
                    valore += x.valore;
                }
            // Keeps the group's title with room for about two more lines, so that a title is not
            // left alone at the bottom of a page.
            f.TieniInsieme(3 * m.Interlinea(StileTesto::Normale));
            f.Riga(QString::fromUtf8(g.titolo), StileTesto::Grassetto);
            if (quanti == 0) f.Riga(QStringLiteral("nessuno"), StileTesto::Corsivo, {}, Rientro);
            for (const VotoRiepilogo& x : v.voti)
                if (x.voto == g.voto)
                    RigaConMillesimi(f, x.nome, TestoMillesimiEsatti(x.valore, sep),
                                     StileTesto::Normale);
            f.Linea(Rientro, true);
            // The total line reads, for example, 'Totale favorevoli: 1 condomino' with the summed
            // millesimi at the right; singular or plural follows the count.
            RigaConMillesimi(
                f,
                QStringLiteral("%1: %2 %3")
                    .arg(QString::fromUtf8(g.totale))
                    .arg(quanti)
                    .arg(quanti == 1 ? QStringLiteral("condomino") : QStringLiteral("condomini")),
                TestoMillesimiEsatti(valore, sep), StileTesto::Grassetto);
            f.Spazio(8);
        }
        const Maggioranza maggioranza =
            MaggioranzaDaCodice(v.maggioranza).value_or(Maggioranza::Ordinaria);
        // Six lines are kept together so that the verdict block starts on the same page as its
        // rule.
        f.TieniInsieme(6 * m.Interlinea(StileTesto::Normale));
        f.Linea();
        f.Spazio(4);
        f.Paragrafo(QStringLiteral("Maggioranza richiesta: ") + NomeMaggioranza(maggioranza) +
                        QStringLiteral(". ") + DescrizioneMaggioranza(maggioranza),
                    StileTesto::Normale);
        f.Paragrafo(
            QStringLiteral("Per teste: %1 (%2 favorevoli su %3 %4, almeno %5).")
                .arg(Esito(v.testeRaggiunta))
                .arg(v.testeFigura)
                .arg(v.testeBase)
                .arg(v.suTutti ? QStringLiteral("condomini") : QStringLiteral("intervenuti"))
                .arg(v.testeLimite),
            StileTesto::Normale, Rientro);
        f.Paragrafo(QStringLiteral("Per millesimi: %1 (%2 su %3, almeno %4).")
                        .arg(Esito(v.valoreRaggiunta), TestoMillesimiEsatti(v.valoreFigura, sep),
                             TestoMillesimiEsatti(v.valoreBase, sep),
                             TestoMillesimiEsatti(v.valoreLimite, sep)),
                    StileTesto::Normale, Rientro);
        f.Spazio(4);
        // The majority counts as reached only when both the test by heads and the test by
        // millesimi are.
        f.Riga(QStringLiteral("Esito: maggioranza ") + (v.testeRaggiunta && v.valoreRaggiunta
                                                            ? QStringLiteral("RAGGIUNTA")
                                                            : QStringLiteral("NON RAGGIUNTA")),
               StileTesto::Grassetto);
        if (v.avvisoContrari)
            f.Paragrafo(QStringLiteral("Attenzione: i contrari rappresentano più millesimi dei "
                                       "favorevoli: verificare."),
                        StileTesto::Corsivo);
        f.Paragrafo(QStringLiteral("Il programma consiglia; il presidente decide."),
                    StileTesto::Piccolo);
    }
    // Numbered once all are laid out.
    for (qsizetype k = 0; k < pagine.size(); ++k)
        pagine[k].scritte.append(PiedeDiPagina(
            QStringLiteral("pagina %1 di %2").arg(k + 1).arg(pagine.size()), Destra, Basso, m));
    return pagine;
}
