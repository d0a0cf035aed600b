#include "AvvisiConvocazione.h"

#include "FrasiDocumenti.h"

#include <QRegularExpression>

namespace F = FrasiDocumenti;

namespace {

constexpr double Mm = FoglioA4::Mm;
constexpr double Sinistra = 22 * Mm;
constexpr double Destra = FoglioA4::Larghezza - 20 * Mm;
constexpr double Alto = 18 * Mm;
constexpr double Basso = FoglioA4::Altezza - 16 * Mm;
// The addressee stands where a window envelope shows it.
constexpr double XDestinatario = 110 * Mm;
constexpr double YDestinatario = 48 * Mm;

// The short date of the proxy form: "21-12-2001", or a line to fill.
QString DataBreve(const Convocazione& c) {
    return c.Data() ? c.data : F::VuotoData;
}

// The proxy form, laid out from y = 0 on its own page; its height is where the last line ends.
Pagina ModuloDelega(const DatiDocumenti& dati, const CondominoDocumento& condomino,
                    const Metrica& m, double& altezza) {
    QList<Pagina> pagine;
    Flusso f(pagine, m, Sinistra, Destra, 0, 1e9);
    f.NuovaPagina();
    // The cut line, with its word in the middle.
    const double yTaglio = f.Y() + m.Interlinea(StileTesto::Piccolo) / 2;
    const double larghezzaParola = m.Larghezza(F::Ritagliare, StileTesto::Piccolo);
    const double centro = (Sinistra + Destra) / 2;
    f.Corrente().tratti.append(
        {Sinistra, yTaglio, centro - larghezzaParola / 2 - 6, yTaglio, true, 0.5});
    f.Corrente().tratti.append(
        {centro + larghezzaParola / 2 + 6, yTaglio, Destra, yTaglio, true, 0.5});
    f.Riga(F::Ritagliare, StileTesto::Piccolo, Allinea::Centro);
    f.Spazio(8);
    f.Riga(F::TitoloDelega, StileTesto::Grassetto, Allinea::Centro);
    f.Spazio(6);
    f.Paragrafo(TestoDelega(dati, condomino), StileTesto::Normale);
    f.Spazio(18);
    const QString firme = F::LuogoEData + F::VuotoData;
    f.Riga(firme, StileTesto::Normale);
    f.Corrente().scritte.append({centro, f.Corrente().scritte.last().y,
                                 F::FirmaDelegante + F::VuotoFirma, StileTesto::Normale});
    altezza = f.Y();
    return f.Corrente();
}

// One notice. The proxy form goes at the foot of the last page when it fits there; otherwise,
// or when `moduloAParte`, on a page of its own. Answers whether it went on a page of its own.
bool ComponiAvviso(const DatiDocumenti& dati, const CondominoDocumento& condomino,
                   const QDate& oggi, const Metrica& m, QList<Pagina>& pagine, bool moduloAParte) {
    const qsizetype prima = pagine.size();
    Flusso f(pagine, m, Sinistra, Destra, Alto, Basso);
    // The following pages of a long notice say whose they are.
    f.intestazione = [&](Flusso& fl) {
        if (fl.NumeroPagina() - 1 == prima) return;
        fl.Riga(F::AvvisoPer + condomino.nome + F::Segue, StileTesto::Piccolo);
        fl.Linea();
        fl.Spazio(10);
    };
    f.NuovaPagina();

    // The condominium, as its letterhead.
    for (qsizetype i = 0; i < dati.intestazione.size(); ++i)
        f.Riga(dati.intestazione[i], i == 0 ? StileTesto::Grassetto : StileTesto::Normale);

    // The addressee. With a postal address, name and address stand in the window of a DL
    // envelope, so that the sheet folded in three shows them.
    const Recapito* postale = condomino.IndirizzoPostale();
    const double yBlocco = postale ? FinestraBustaDL::Y + 2 * Mm : YDestinatario;
    f.ImpostaY(std::max(f.Y() + 12, yBlocco));
    Flusso destinatario(pagine, m, postale ? FinestraBustaDL::X + 4 * Mm : XDestinatario, Destra,
                        Alto, Basso);
    destinatario.ImpostaY(f.Y());
    destinatario.Riga(F::Destinatario, StileTesto::Piccolo);
    destinatario.Paragrafo(postale ? postale->nome : condomino.nome, StileTesto::Grassetto);
    if (postale)
        for (const QString& riga : postale->RighePostali())
            destinatario.Paragrafo(riga, StileTesto::Normale);
    destinatario.Riga(F::MillesimiDestinatario + condomino.millesimi, StileTesto::Piccolo);
    destinatario.Spazio(14);
    destinatario.Riga(LuogoEData(dati, oggi), StileTesto::Normale, Allinea::Destra);
    f.ImpostaY(destinatario.Y() + 18);

    const QString tipo = dati.Tipo();
    f.Paragrafo(F::Oggetto + tipo + F::DeiCondomini, StileTesto::Grassetto);
    f.Spazio(10);
    f.Paragrafo(F::Invito + tipo + F::ChiusuraInvito, StileTesto::Normale);
    f.Spazio(4);
    const double trattino = m.Larghezza(F::Trattino + QStringLiteral("  "), StileTesto::Normale);
    f.ParagrafoNumerato(F::Trattino, FraseConvocazione(dati.prima, true, dati.modalita),
                        StileTesto::Normale, 12, trattino);
    f.ParagrafoNumerato(F::Trattino, FraseConvocazione(dati.seconda, false, dati.modalita),
                        StileTesto::Normale, 12, trattino);
    f.Spazio(4);
    f.Paragrafo(F::PerDiscutere, StileTesto::Normale);
    f.Spazio(8);
    f.Riga(F::OrdineDelGiorno, StileTesto::Grassetto, Allinea::Centro);
    f.Spazio(6);

    // The agenda, numbered as its editor numbered it; sub-items further in.
    double larghezzaNumero = 0;
    for (const VoceDocumento& v : dati.ordineDelGiorno)
        larghezzaNumero = std::max(larghezzaNumero, m.Larghezza(v.numero, StileTesto::Normale));
    larghezzaNumero += m.Larghezza(QStringLiteral("  "), StileTesto::Normale);
    for (const VoceDocumento& v : dati.ordineDelGiorno) {
        const bool sottoVoce = v.numero.contains(QLatin1Char('.'));
        f.ParagrafoNumerato(v.numero, v.testo, StileTesto::Normale, sottoVoce ? 24 : 0,
                            larghezzaNumero);
        f.Spazio(3);
    }
    f.Spazio(8);
    // The second convocation as fallback is announced only when the first has a date.
    if (dati.prima.Data()) {
        f.Paragrafo(F::SecondaSeDeserta, StileTesto::Normale);
        f.Spazio(4);
    }
    if (const QString come = TestoPartecipazione(dati.modalita); !come.isEmpty()) {
        f.Paragrafo(come, StileTesto::Normale);
        f.Spazio(4);
    }
    f.Paragrafo(F::Rappresentanza + (moduloAParte ? F::ModuloSeguente : F::ModuloQuiSotto),
                StileTesto::Normale);
    f.Spazio(8);
    // The greeting, "L'amministratore" and the signature line stay together: the line to sign
    // never stands alone at the top of a page.
    const double h = m.Interlinea(StileTesto::Normale);
    f.TieniInsieme(h + 6 + h + 22 + h);
    f.Riga(F::Saluti, StileTesto::Normale);
    f.Spazio(6);
    const double xFirma = (Sinistra + Destra) / 2 + 40;
    f.Riga(F::Amministratore, StileTesto::Normale, Allinea::Sinistra, xFirma - Sinistra);
    f.Spazio(22);
    f.Riga(F::VuotoFirma, StileTesto::Normale, Allinea::Sinistra, xFirma - Sinistra);

    // The proxy form at the foot of the last page, or of a page of its own when it does not fit
    // below the letter.
    double altezza = 0;
    const Pagina modulo = ModuloDelega(dati, condomino, m, altezza);
    const bool aParte = moduloAParte || f.Y() + 14 > Basso - altezza;
    if (aParte) f.NuovaPagina();
    const double dy = Basso - altezza;
    for (Scritta s : modulo.scritte) {
        s.y += dy;
        f.Corrente().scritte.append(s);
    }
    for (Tratto t : modulo.tratti) {
        t.y1 += dy;
        t.y2 += dy;
        f.Corrente().tratti.append(t);
    }

    // A notice of several pages numbers them, under the bottom margin.
    const qsizetype n = pagine.size() - prima;
    if (n > 1)
        for (qsizetype k = 0; k < n; ++k)
            pagine[prima + k].scritte.append(
                PiedeDiPagina(F::Pagina.arg(k + 1).arg(n), Destra, Basso, m));
    return aParte;
}

// "Milano": the town of the letterhead's "20121 MILANO (MI)" line, its words capitalised.
QString Luogo(const QStringList& intestazione) {
    static const QRegularExpression cap(
        QStringLiteral("(?:^|\\s)\\d{5}\\s+([^\\d(),;]+?)\\s*(?:\\(|,|;|\\s-\\s|$)"));
    for (const QString& riga : intestazione) {
        const QRegularExpressionMatch trovato = cap.match(riga);
        if (!trovato.hasMatch()) continue;
        QStringList parole = trovato.captured(1).simplified().split(QLatin1Char(' '));
        for (QString& parola : parole) {
            parola = parola.toLower();
            // "Sant'Angelo", "Reggio nell'Emilia": capitals after an apostrophe too.
            for (qsizetype i = 0; i < parola.size(); ++i)
                if (i == 0 || parola[i - 1] == QLatin1Char('\'') ||
                    parola[i - 1] == QLatin1Char('-'))
                    parola[i] = parola[i].toUpper();
        }
        return parole.join(QLatin1Char(' '));
    }
    return {};
}

} // namespace

QString FraseConvocazione(const Convocazione& c, bool prima, const ModalitaAssemblea& modalita) {
    return (prima ? F::InPrima : F::InSeconda) + DescriviConvocazione(c, modalita) +
           (prima ? F::FinePrima : F::FineSeconda);
}

QString TestoPartecipazione(const ModalitaAssemblea& m) {
    if (m.InPresenza()) return QString();
    const QString piattaforma = m.piattaforma.trimmed();
    const QString collegamento = m.collegamento.trimmed();
    return (m.modalita == Modalita::Mista ? F::SiTerraInFormaMista : F::SiTerraInVideoconferenza) +
           TestoConsenso(m) + F::PerCollegarsi + piattaforma +
           (collegamento.isEmpty() ? QString() : F::Collegamento + collegamento) +
           QLatin1Char('.') + F::ChiPartecipaCollegato;
}

QString TestoDelega(const DatiDocumenti& dati, const CondominoDocumento& condomino) {
    // The condominium by its name, the letterhead's first line: its address, fiscal code and
    // the like have no place in the sentence.
    const QString condominio =
        dati.intestazione.isEmpty() ? dati.condominio : dati.intestazione.first();
    return F::Sottoscritto + condomino.nome + F::ProprietarioUnita + F::VuotoUnita +
           F::DelCondominio + condominio + F::Delega + F::VuotoNome + F::Rappresentarlo +
           dati.Tipo() + F::DeiCondomini + F::Del + DataBreve(dati.prima) + F::PrimaConvocazione +
           DataBreve(dati.seconda) + F::SecondaConvocazione + F::PienoPotere;
}

Avvisi ComponiAvvisi(const DatiDocumenti& dati, const QList<qsizetype>& quali, const QDate& oggi,
                     const Metrica& m) {
    Avvisi a;
    QList<qsizetype> indici = quali;
    if (indici.isEmpty())
        for (qsizetype i = 0; i < dati.condomini.size(); ++i)
            indici.append(i);
    for (const qsizetype i : indici) {
        const qsizetype prima = a.pagine.size();
        a.primaPagina.append(prima);
        // The letter points to the form "qui sotto"; when the form goes to a page of its own,
        // the notice is laid out again pointing to the next page.
        if (ComponiAvviso(dati, dati.condomini[i], oggi, m, a.pagine, false)) {
            a.pagine.resize(prima);
            ComponiAvviso(dati, dati.condomini[i], oggi, m, a.pagine, true);
        }
    }
    return a;
}

QString LuogoEData(const DatiDocumenti& dati, const QDate& oggi) {
    const QString data = QString::number(oggi.day()) + QLatin1Char(' ') +
                         F::Mesi[static_cast<size_t>(oggi.month() - 1)] + QLatin1Char(' ') +
                         QString::number(oggi.year());
    const QString luogo = Luogo(dati.intestazione);
    return luogo.isEmpty() ? data : luogo + QStringLiteral(", ") + data;
}
