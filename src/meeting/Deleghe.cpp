#include "Deleghe.h"

#include "FigureLegali.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

int IndiceDelega(const Globali& g, int delegante) {
    for (int i = 1; i <= g.Deleghe.n(); ++i)
        if (g.Deleghe[i].NumeroDelegante == delegante) return i;
    return 0;
}

bool StessoNome(const QString& a, const QString& b) {
    return PulisciStringa(a).compare(PulisciStringa(b), Qt::CaseInsensitive) == 0;
}

} // namespace

Domanda DomandaDi(Globali& g) {
    return [&g](const QString& testo, int stile, const QString& titolo) {
        return g.MostraMessaggio(testo, stile, titolo);
    };
}

int VerificaDelegheDelegato(Globali& g) {
    return VerificaDelegheDelegato(g, DomandaDi(g));
}

int VerificaDelegheDelegato(Globali& g, const Domanda& chiedi) {
    const int delegato = g.PresenteCorrente;
    QList<int> deleganti;
    for (const Delega& d : g.Deleghe)
        if (d.NumeroDelegato == delegato) deleganti.append(d.NumeroDelegante);
    if (deleganti.isEmpty()) return RispostaMsg::Si;

    QString testo = g.Presenti[delegato].Nome.Pulito() + CRLF +
                    QStringLiteral("HA LE DELEGHE DI:") + CRLF + CRLF;
    for (int i : deleganti)
        if (i >= 1 && i <= g.Presenti.n()) testo += g.Presenti[i].Nome.Pulito() + CRLF;
    testo += CRLF + QStringLiteral("CONTINUO ?") + CRLF;
    if (chiedi(testo, StileMsg::SiNo + StileMsg::Domanda,
               QStringLiteral("ANNULLA PRESENZA DELEGATO")) != RispostaMsg::Si)
        return RispostaMsg::No;

    for (int i : deleganti) {
        if (i < 1 || i > g.Presenti.n()) continue;
        Presente& p = g.Presenti[i];
        p.Presenza = Assente;
        p.Delegato = QString();
        p.DaAggiornare = 1;
    }
    EliminaDelegheDelegato(g, delegato);
    LeggiScriviDeleghe(g, ModoScrivi);
    return RispostaMsg::Si;
}

void EliminaDelegheDelegato(Globali& g, int indice) {
    for (int i = g.Deleghe.n(); i >= 1; --i)
        if (g.Deleghe[i].NumeroDelegato == indice) g.Deleghe.Rimuovi(i);
}

QString TestoAnnullaDelega(const QString& nome, const QString& delegato) {
    return QStringLiteral("ANNULLO LA DELEGA DI") + CRLF + PulisciStringa(nome) + CRLF + CRLF +
           QStringLiteral("A") + CRLF + CRLF + PulisciStringa(delegato) + QStringLiteral("?");
}

void AnnullaDelega(Globali& g, int indice) {
    g.Presenti[indice].Delegato = QString();
    g.Presenti[indice].DaAggiornare = 1;
    for (int i = g.Deleghe.n(); i >= 1; --i)
        if (g.Deleghe[i].NumeroDelegante == indice) g.Deleghe.Rimuovi(i);
    LeggiScriviDeleghe(g, ModoScrivi);
}

QList<CandidatoDelegato> CandidatiDelegato(const Globali& g, int presente) {
    QList<CandidatoDelegato> c;
    for (int i = 1; i <= g.Presenti.n(); ++i)
        if (i != presente) c.append({g.Presenti[i].Nome.Pulito(), i});
    for (const DelegatoEsterno& e : g.DelegatiEsterni)
        c.append({e.Nome.Pulito(), e.Numero});
    return c;
}

CandidatoDelegato IdentificaDelegato(Globali& g, int presente, const QString& testo,
                                     const CandidatoDelegato* selezionato) {
    if (selezionato) return *selezionato;
    const QString nome = PulisciStringa(testo);
    for (const CandidatoDelegato& c : CandidatiDelegato(g, presente))
        if (StessoNome(c.nome, nome)) return c;
    DelegatoEsterno& nuovo = g.DelegatiEsterni.Aggiungi();
    nuovo.Nome = nome;
    nuovo.Numero = static_cast<int16_t>(BaseCodiceDelegatoEsterno + g.DelegatiEsterni.n());
    LeggiScriviDelegatiEsterni(g, ModoScrivi);
    return {nome, nuovo.Numero};
}

bool AssegnaDelega(Globali& g, int presente, const CandidatoDelegato& delegato,
                   const Domanda& chiedi) {
    const QString nome = PulisciStringa(delegato.nome);
    // Art. 67 advises before anything changes; the user may record the proxy all the same.
    const QString avviso = AvvisoLimitiDelega(g.Presenti, g.Deleghe, delegato.codice, presente,
                                              nome, g.SeparatoreDecimale);
    if (!avviso.isEmpty() && chiedi(avviso, StileMsg::SiNo + StileMsg::Esclamazione,
                                    QLatin1String(TitoloAvvisoLimitiDelega)) != RispostaMsg::Si)
        return false;
    if (delegato.codice <= BaseCodiceDelegatoEsterno - 1) {
        if (delegato.codice < 1 || delegato.codice > g.Presenti.n()) return false;
        Presente& d = g.Presenti[delegato.codice];
        if (d.Presenza == Assente || d.Presenza == NonChiamato) {
            if (chiedi(nome + CRLF + QStringLiteral("NON RISULTA PRESENTE.") + CRLF + CRLF +
                           QStringLiteral("IMPOSTO COME PRESENTE ?"),
                       StileMsg::SiNo + StileMsg::Esclamazione, QString()) != RispostaMsg::Si)
                return false;
            d.Presenza = PresenteDiPersona;
            d.DaAggiornare = 1;
        } else if (d.Presenza == Rappresentato) {
            if (chiedi(nome + CRLF + QStringLiteral("HA A SUA VOLTA DELEGATO UN ALTRO") + CRLF +
                           CRLF + QStringLiteral("VA BENE LO STESSO ?"),
                       StileMsg::SiNo + StileMsg::Domanda,
                       QStringLiteral("DELEGA")) != RispostaMsg::Si)
                return false;
        }
    }

    int slot = IndiceDelega(g, presente);
    Delega& d = slot ? g.Deleghe[slot] : g.Deleghe.Aggiungi();
    Presente& p = g.Presenti[presente];
    d.Delegante = p.Nome.Pulito();
    d.NumeroDelegante = static_cast<int16_t>(presente);
    d.Delegato = nome;
    d.NumeroDelegato = static_cast<int16_t>(delegato.codice);
    LeggiScriviDeleghe(g, ModoScrivi);
    p.Presenza = Rappresentato;
    p.Delegato = nome;
    p.DaAggiornare = 1;
    return true;
}
