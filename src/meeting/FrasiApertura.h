#pragma once

#include <QString>

// The fixed wording of the opening of the minutes, in one place so that it can be read
// and corrected together. Each phrase is named by where it stands.
namespace FrasiApertura {
inline const QString RigaIntestazione =
    QStringLiteral("Registro dei verbali delle assemblee (art. 1130, n. 7, c.c.)");
inline const QString EtichettaIndirizzo = QStringLiteral("Stabile in condominio:");
inline const QString RigaDopoIndirizzo = QString(75, QLatin1Char('_'));

inline const QString AperturaTitolo = QStringLiteral("Verbale di assemblea ");
inline const QString ChiusuraTitolo = QStringLiteral(" dei condomini");
inline const QString TipoBase = QStringLiteral("ordinaria");
inline const QString PrefissoStraordinaria = QStringLiteral("stra");

// First convocation: "Il giorno <data> alle ore <ora> presso <luogo> era stata indetta ...".
inline const QString IntroduzioneData = QStringLiteral("Il giorno ");
inline const QString IntroduzionePrimaOra = QStringLiteral("alle ore ");
inline const QString IntroduzionePrimoLuogo = QStringLiteral("presso ");
inline const QString ChiusuraPrima1 =
    QStringLiteral("era stata indetta, con regolare avviso di convocazione, ");
inline const QString ChiusuraPrima2 = QStringLiteral("l'assemblea ");
inline const QString ChiusuraPrima3 = QStringLiteral(" dei condomini in prima convocazione, ");
inline const QString ChiusuraPrima4 =
    QStringLiteral("la quale è andata deserta per mancanza del numero legale.");

inline const QString RigaSeparatrice = QString(35, QLatin1Char(' ')) + QStringLiteral("* * *");

inline const QString AperturaSecondoTitolo = QStringLiteral("Assemblea ");
inline const QString MezzoSecondoTitolo = QStringLiteral(" in seconda convocazione del giorno ");
inline const QString ChiusuraSecondoTitolo = QString();

// Second convocation: "Il giorno <data> alle ore <ora> presso <luogo>, ... in seduta
// [stra]ordinaria ...". The time introduction also opens the hour of a deserted meeting.
inline const QString IntroduzioneOra = QStringLiteral(" alle ore ");
inline const QString IntroduzioneLuogo = QStringLiteral(" presso ");
inline const QString CorpoSeconda = QStringLiteral(
    ", a seguito di regolare avviso di convocazione inviato a tutti gli aventi diritto, "
    "si è riunita in seconda convocazione l'assemblea ");
inline const QString ChiusuraSeconda = QStringLiteral(
    "ordinaria dei condomini per discutere e deliberare sugli argomenti posti all'ordine "
    "del giorno.");

inline const QString IntestazionePresenti =
    QStringLiteral("Risultano presenti, di persona o per delega, i signori condomini:");
// Six characters, on the first line of the list only.
inline const QString CodaPrimaRiga = QStringLiteral(" mill.");

inline const QString IntroduzionePresidente =
    QStringLiteral("Assume la presidenza dell'assemblea ");
inline const QString IntroduzioneSegretario =
    QStringLiteral(", mentre le funzioni di segretario sono svolte da ");

// Ends with a comma, as the head-count clause it replaces; the hour follows.
inline const QString NessunPresente =
    QStringLiteral("Non essendo presente né rappresentato alcun condomino,");
inline const QString DesertaConPresenti =
    QStringLiteral(", constatato che gli intervenuti non raggiungono il numero legale richiesto "
                   "dall'art. 1136 del codice civile");
inline const QString Deserta = QStringLiteral(
    ", l'assemblea in seconda convocazione viene dichiarata deserta per mancanza del "
    "numero legale.");
inline const QString ChiusuraDeserta =
    QStringLiteral("Di quanto sopra è redatto il presente verbale che, letto, viene confermato e "
                   "sottoscritto.");
} // namespace FrasiApertura
