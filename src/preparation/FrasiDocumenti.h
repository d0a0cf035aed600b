#pragma once

#include <QString>
#include <array>

// The fixed wording of the meeting's papers (the notices of convocation with their proxy
// form, the attendance sheet), in one place so that it can be read and corrected together.
// Each phrase is named by where it stands.
namespace FrasiDocumenti {

// The type of meeting, as it reads inside a sentence.
inline const QString TipoOrdinaria = QStringLiteral("ordinaria");
inline const QString TipoStraordinaria = QStringLiteral("straordinaria");

// Dates read "sabato 22 dicembre 2001".
inline const std::array<QString, 7> GiorniDellaSettimana = {
    QStringLiteral("lunedì"),  QStringLiteral("martedì"), QStringLiteral("mercoledì"),
    QStringLiteral("giovedì"), QStringLiteral("venerdì"), QStringLiteral("sabato"),
    QStringLiteral("domenica")};
inline const std::array<QString, 12> Mesi = {
    QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
    QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
    QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
    QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};

// What is left blank to be filled in by hand: a date, a time, a place, a name.
inline const QString VuotoData = QString(22, QLatin1Char('_'));
inline const QString VuotoOra = QString(8, QLatin1Char('_'));
inline const QString VuotoLuogo = QString(34, QLatin1Char('_'));
inline const QString VuotoNome = QString(36, QLatin1Char('_'));
inline const QString VuotoUnita = QString(16, QLatin1Char('_'));
inline const QString VuotoFirma = QString(30, QLatin1Char('_'));

// Under the holder of a proxy the meeting recorded beyond the limits of art. 67 disp. att.
inline const QString OltreLimitiArt67 = QStringLiteral("(oltre art. 67)");

// ---- The notice of convocation ----
inline const QString Destinatario = QStringLiteral("Alla cortese attenzione di");
inline const QString MillesimiDestinatario = QStringLiteral("millesimi di proprietà ");
// "Oggetto: convocazione dell'assemblea ordinaria dei condomini"
inline const QString Oggetto = QStringLiteral("Oggetto: convocazione dell'assemblea ");
inline const QString DeiCondomini = QStringLiteral(" dei condomini");
// "La S.V. è invitata a partecipare all'assemblea ordinaria dei condomini, che si terrà:"
inline const QString Invito = QStringLiteral("La S.V. è invitata a partecipare all'assemblea ");
inline const QString ChiusuraInvito = QStringLiteral(" dei condomini, che si terrà:");
// "in prima convocazione il giorno sabato 21 dicembre 2001 alle ore 20,00 presso ...;"
inline const QString InPrima = QStringLiteral("in prima convocazione il giorno ");
inline const QString InSeconda = QStringLiteral("in seconda convocazione il giorno ");
inline const QString AlleOre = QStringLiteral(" alle ore ");
inline const QString Presso = QStringLiteral(" presso ");
inline const QString FinePrima = QStringLiteral(";");
inline const QString FineSeconda = QStringLiteral(",");
inline const QString Trattino = QStringLiteral("–");
// A meeting held by videoconference, or mixed.
inline const QString InVideoconferenza = QStringLiteral("in videoconferenza");
inline const QString SullaPiattaforma = QStringLiteral(" sulla piattaforma ");
inline const QString E = QStringLiteral(" e ");
inline const QString SiTerraInVideoconferenza =
    QStringLiteral("L'assemblea si terrà in videoconferenza (art. 66, sesto comma, disp. att. "
                   "c.c.), ");
inline const QString SiTerraInFormaMista = QStringLiteral(
    "L'assemblea si terrà in forma mista: si potrà intervenire nel luogo indicato oppure "
    "collegandosi in videoconferenza (art. 66, sesto comma, disp. att. c.c.), ");
inline const QString PerCollegarsi =
    QStringLiteral(". Per collegarsi, all'ora indicata, si utilizzi la piattaforma ");
inline const QString Collegamento = QStringLiteral(" con il seguente collegamento: ");
inline const QString ChiPartecipaCollegato = QStringLiteral(
    " Chi partecipa collegato è considerato presente a tutti gli effetti ed esprime il proprio "
    "voto a voce, per appello nominale; il verbale sarà trasmesso a ciascun condomino con le "
    "stesse modalità del presente avviso.");
inline const QString PerDiscutere =
    QStringLiteral("per discutere e deliberare sugli argomenti del seguente");
inline const QString OrdineDelGiorno = QStringLiteral("ORDINE DEL GIORNO");
inline const QString SecondaSeDeserta = QStringLiteral(
    "Qualora l'assemblea in prima convocazione non raggiungesse il numero legale, essa si "
    "terrà in seconda convocazione nel giorno, nell'ora e nel luogo sopra indicati.");
inline const QString Rappresentanza = QStringLiteral(
    "Ciascun condomino può intervenire all'assemblea anche a mezzo di un rappresentante munito "
    "di delega scritta (art. 67 disp. att. c.c.); a tal fine può servirsi del modulo ");
// Where the form stands: at the foot of the letter, or on a page of its own.
inline const QString ModuloQuiSotto = QStringLiteral("qui sotto.");
inline const QString ModuloSeguente = QStringLiteral("nella pagina seguente.");
inline const QString Saluti = QStringLiteral("Distinti saluti.");
inline const QString Amministratore = QStringLiteral("L'amministratore");
// The heading of a notice's following pages and its page count.
inline const QString AvvisoPer = QStringLiteral("Avviso di convocazione per ");
inline const QString Segue = QStringLiteral(" (segue)");
inline const QString Pagina = QStringLiteral("pagina %1 di %2");

// ---- The proxy form at the foot of the notice ----
inline const QString Ritagliare = QStringLiteral("ritagliare lungo la linea");
inline const QString TitoloDelega = QStringLiteral("DELEGA");
// "Il/La sottoscritto/a <nome>, proprietario/a dell'unità ____ del <condominio>, delega
// il/la sig./sig.ra ____ a rappresentarlo/a nell'assemblea ordinaria dei condomini del
// <data> (prima convocazione) e del <data> (seconda convocazione), conferendogli ogni più
// ampio potere."
inline const QString Sottoscritto = QStringLiteral("Il/La sottoscritto/a ");
inline const QString ProprietarioUnita = QStringLiteral(", proprietario/a dell'unità ");
inline const QString DelCondominio = QStringLiteral(" del ");
inline const QString Delega = QStringLiteral(", delega il/la sig./sig.ra ");
inline const QString Rappresentarlo = QStringLiteral(" a rappresentarlo/a nell'assemblea ");
inline const QString Del = QStringLiteral(" del ");
inline const QString PrimaConvocazione = QStringLiteral(" (prima convocazione) e del ");
inline const QString SecondaConvocazione = QStringLiteral(" (seconda convocazione)");
inline const QString PienoPotere = QStringLiteral(", conferendogli ogni più ampio potere.");
inline const QString LuogoEData = QStringLiteral("Luogo e data ");
inline const QString FirmaDelegante = QStringLiteral("Firma ");

// ---- The attendance sheet ----
inline const QString TitoloFoglio = QStringLiteral("FOGLIO PRESENZE");
// "Assemblea ordinaria dei condomini"
inline const QString Assemblea = QStringLiteral("Assemblea ");
inline const QString Prima = QStringLiteral("Prima convocazione: ");
inline const QString Seconda = QStringLiteral("Seconda convocazione: ");
inline const QString ColonnaNumero = QStringLiteral("N.");
inline const QString ColonnaCondomino = QStringLiteral("Condomino");
inline const QString ColonnaMillesimi = QStringLiteral("Millesimi");
inline const QString ColonnaPresente = QStringLiteral("Presente");
inline const QString ColonnaDelegato = QStringLiteral("Delegato");
inline const QString ColonnaFirma = QStringLiteral("Firma");
// "Totale (10 condomini)"
inline const QString Totale = QStringLiteral("Totale (%1 condomini)");
inline const QString PaginaFoglio = QStringLiteral("Foglio presenze - pagina %1 di %2");

} // namespace FrasiDocumenti
