#pragma once
// A fresh data folder works at once: the rows the program needs are made on the first start, and with no
// user registered yet the firm's name and the first user are asked for before the login.
#include <QList>
#include <QString>

namespace core {

class TT_Inicial;

// Makes the single rows and the sequence and module rows a fresh database lacks; leaves existing rows as
// they are. Runs at start, before the main form opens its datasets.
void PreparaDadosIniciais();

// With no user in TBLUSUAR.DB, asks for the firm's name and state and the first user's name and password
// (level 5), and gives the new shop its default fiscal codes; returns false when the user gives up. With
// users registered, does nothing and returns true.
bool PrimeiroAcesso(TT_Inicial& main);

// One row of ACADMEST.DB a fresh folder gets: the register key and its description.
struct SequenciaInicial {
    QString chave;
    QString descricao;
};
// One row of MODLSIST.DB a fresh folder gets: the module code, its name and the level it asks for.
struct ModuloInicial {
    QString codigo;
    QString nome;
    int nivel;
};

// The sequences every register and document of the program numbers from.
const QList<SequenciaInicial>& SequenciasIniciais();
// Every module code the menus and screens check, with the level a fresh folder gives it.
const QList<ModuloInicial>& ModulosIniciais();

// The cash account and history a new installation's counter sales post to (PARAMETR.CTACX_VB, HISCX_VB).
const QString& ContaCaixaInicial();
const QString& HistoricoCaixaInicial();

// One default fiscal operation code the first start gives a new shop: the field of CFOP.db (or of
// PARAMETR.DB for the counter's cash sale) and the code.
struct CodigoFiscalInicial {
    QString tabela;
    QString campo;
    QString codigo;
};
// The counter's: a sale at sight (also PARAMETR.IMPF_CFOP) and on terms, within the state; a return from
// within the state and from another one, the codes the daily movement leaves out. A sale to another state
// has none: the nota screens ask for it until the shop gives its own.
const QList<CodigoFiscalInicial>& CodigosFiscaisIniciais();

// The level of the first user, and of the parameters and users screen until the shop sets its levels.
constexpr int kNivelPrimeiroUsuario = 5;

} // namespace core
