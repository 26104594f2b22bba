#pragma once
// Cash, bank and ledger postings and stock postings. Each routine writes a movement or a day row and
// carries the running balance over every later day row of its series; each call runs in one transaction
// on the tables' database, so the rows and the balances it moves are stored whole or not at all. A caller
// that writes its own document row with a posting opens a bde::Transaction around both.
//
// The operation is "INCLUSAO", "ALTERACAO" (the previous values are taken back first) or "EXCLUSAO"; any
// other text throws core::Exception before anything is written. An account, bank operation or product
// that is not registered is reported the same way, and nothing is written.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace bde {
class Table;
}

namespace core {

// ---- what a cash movement is: money that enters the cash or leaves it
//
// One rule for the cash book, its balances and its reports. A movement row carries its nature in DEB_CRE;
// whether that nature enters or leaves comes from the parameters CAIX_DEBI and CAIX_CRED ("Débito" leaves
// when CAIX_DEBI is "Saída", any other text enters when CAIX_CRED is "Entrada"). A movement typed on the
// cash book takes the nature of the account chosen; a movement that a document posts (a sale, a title
// received or paid, a purchase, a bank settlement) is what the document says it is, whatever nature the
// account has: each of those callers passes its Sentido.
enum class Sentido { Entrada, Saida };

// True when a movement whose DEB_CRE is `natureza` enters the cash.
bool EntraNoCaixa(const QString& natureza, bde::Table& parametros);
// The DEB_CRE written on a movement of that direction ("Crédito" for an entry, "Débito" for an exit under
// the parameters the first start writes).
QString NaturezaDoSentido(Sentido sentido, bde::Table& parametros);
// The nature of the cash account the first start creates: its movements typed on the cash book enter it.
QString NaturezaDaContaCaixa();

// ---- cash book, second cash book and ledger balances (SLDCAIXA, Sldconta): one row per day

// Keeps the day rows of the main cash book (rows with AUXILIAR blank; tables without AUXILIAR, as the
// ledger's, hold one book). The direction comes from the account's DEB_CRE in `planoContas` and the
// parameters CAIX_DEBI and CAIX_CRED.
void AtualizaSaldoCaixa(const QString& operacao, const QString& conta, const QString& contaAnterior,
                        const QDate& data, const QDate& dataAnterior, rtl::Currency valor,
                        rtl::Currency valorAnterior, bde::Table& planoContas, bde::Table& parametros,
                        bde::Table& saldos);
// The same for a movement a document posts: the amount goes into ENTRADA or SAÍDA by `sentido` (the
// previous amount of "ALTERACAO" is taken back the same way); the accounts must still be registered.
void AtualizaSaldoCaixa(const QString& operacao, const QString& conta, const QString& contaAnterior,
                        const QDate& data, const QDate& dataAnterior, rtl::Currency valor,
                        rtl::Currency valorAnterior, bde::Table& planoContas, bde::Table& parametros,
                        bde::Table& saldos, Sentido sentido);
// The same for a movement whose nature ("Débito" or another text) the caller keeps: the previous amount of
// "ALTERACAO" is taken out in the previous nature's direction, whatever its account says now.
void AtualizaSaldoPorNatureza(const QString& operacao, const QString& natureza,
                              const QString& naturezaAnterior, const QDate& data, const QDate& dataAnterior,
                              rtl::Currency valor, rtl::Currency valorAnterior, bde::Table& parametros,
                              bde::Table& saldos);
// The same for the second cash book `livro`: it finds, creates and carries only the rows whose AUXILIAR is
// the book's code, so neither book adds into or carries through the other.
void AtualizaSaldoCaixaAux(const QString& operacao, const QString& conta, const QString& contaAnterior,
                           const QDate& data, const QDate& dataAnterior, rtl::Currency valor,
                           rtl::Currency valorAnterior, const QString& livro, bde::Table& planoContas,
                           bde::Table& parametros, bde::Table& saldos);
void AtualizaSaldoCaixaAux(const QString& operacao, const QString& conta, const QString& contaAnterior,
                           const QDate& data, const QDate& dataAnterior, rtl::Currency valor,
                           rtl::Currency valorAnterior, const QString& livro, bde::Table& planoContas,
                           bde::Table& parametros, bde::Table& saldos, Sentido sentido);

// ---- bank balances (SALDOCTA): one series per bank, agency and account

// Keeps the day rows of the account named by the movement's current row. From CTAPAGAR or CTARECEB (the
// payment of a title) the day is DT_PAGTO and the amount VL_PAGTO + VL_JUROS - VL_DESCONTO; from any other
// table (the bank movement) DATA and VALOR. The direction comes from the operation's DEBI_CRED in
// `operacoes` and the parameters OPER_DEBI and OPER_CRED.
void AtualizaSaldoBanco(const QString& operacao, const QString& operacaoAnterior,
                        const QString& bancoAnterior, const QDate& dataAnterior, rtl::Currency valorAnterior,
                        const QString& agenciaAnterior, const QString& contaAnterior, bde::Table& operacoes,
                        bde::Table& parametros, bde::Table& movimento, bde::Table& saldos);

// ---- movement rows

// Writes or deletes the cash movement row of the control number (TBLCAIXA, main book: AUXILIAR blank).
// A new row is stamped with today's date and the day's next register; an exclusion of a number that has
// no row writes nothing.
void GravaMovCaixa(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                   const QDate& data, const QString& moeda, const QString& historico,
                   const QString& complemento, const QString& conta, const QString& operacao,
                   rtl::Currency valor, int mes, int ano, int controle);
// The same for a movement a document posts: DEB_CRE is the nature of `sentido`, not the account's.
void GravaMovCaixa(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                   const QDate& data, const QString& moeda, const QString& historico,
                   const QString& complemento, const QString& conta, const QString& operacao,
                   rtl::Currency valor, int mes, int ano, int controle, Sentido sentido);
// The same for the second cash book `livro` (its rows carry the book's code in AUXILIAR; its control
// numbers come from their own counter, so they are looked for only among the book's rows).
void GravaMovCaixaAux(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                      const QDate& data, const QString& moeda, const QString& historico,
                      const QString& complemento, const QString& conta, const QString& operacao,
                      const QString& livro, rtl::Currency valor, int mes, int ano, int controle);
void GravaMovCaixaAux(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                      const QDate& data, const QString& moeda, const QString& historico,
                      const QString& complemento, const QString& conta, const QString& operacao,
                      const QString& livro, rtl::Currency valor, int mes, int ano, int controle,
                      Sentido sentido);
// Writes or deletes the bank movement row of the control number (ACADMOVB).
void GravaMovBanco(bde::Table& movimento, const QString& documento, const QString& banco, const QDate& data,
                   const QString& agencia, const QString& contaCorrente, const QString& operacaoBanco,
                   const QString& historicoTexto, const QString& conta, const QString& historico,
                   const QString& complemento, const QString& operacao, rtl::Currency valor, int controle,
                   int mes, int ano);

// ---- stock (ACADPROD balances and the product's day rows in MVTOPROD)

// What a stock posting writes in the day row's AUXILIAR: "S" (the standard screens), or nothing (the
// counter sale and the customer editions leave the mark as it is).
enum class MarcaDoDia { MarcaS, NaoMarca };

// What a screen that posts item after item keeps between its postings: the product table's writes as the
// last posting left them (SQLite only), so that the next one can tell that nothing wrote the products since,
// and the texts of the posting's own statements for the tables it last posted to.
struct EstoqueDaTela {
    const void* banco = nullptr; // the database the writes were counted on
    bool valido = false;
    quint64 outrasEscritas = 0, escritasDosProdutos = 0;
    qint64 versaoDeFora = 0;
    struct Comandos {
        const void* banco = nullptr;
        QString produtos, dias, campoSaldo; // what the texts were made for
        QString tabelaProdutos, tabelaDias; // the tables' names in the file
        QString ultimosDias, novoDia, mudaDia, mudaProduto;
        // The last date stored and its stored form, the same in every date field: a day's items store the
        // same date in each posting.
        QDate dia;
        QVariant diaGuardado;
    } comandos;
};

// A sale item's posting. `ultimaVenda`, when valid, is written as the product's last sale (ULTM_VENDA) in
// the same write as its balance, unless a later date is stored. `naTransacaoDoChamador`: the caller holds a
// transaction it undoes whole on any failure, so the posting takes no savepoint of its own.
// `produtoLido`: a cursor over the products that a search moved onto the product after the screen's last
// posting (a search reads the row from the file); with `tela`, the posting takes that row instead of reading
// it again when nothing has written the products since that posting. With `tela` on SQLite, the product's
// day that is its latest is posted by keyed statements of the posting's own, moving neither cursor (they
// read the rows again at their next move); other days go through the cursors.
struct VendaNoEstoque {
    QDate ultimaVenda;
    bool naTransacaoDoChamador = false;
    const bde::Table* produtoLido = nullptr;
    EstoqueDaTela* tela = nullptr;
};

// Posts one item: the operation digit "5" or "6" takes the quantity out, any other brings it in; the sign
// "-" reverses the posting. Moves SALDO_ATU, the product's day row and the running SALDO of its later days
// (starting from SALDO_INI).
void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos,
                     MarcaDoDia marca = MarcaDoDia::MarcaS, const VendaNoEstoque& venda = {});
// A nota item: price table "D" moves SALDO_ATU3 instead of SALDO_ATU.
void AtualizaEstoqueNota(const QString& sinal, const QString& operacao, const QString& produto,
                         const QDate& data, double quantidade, bde::Table& dias, bde::Table& produtos,
                         const QString& tabelaPreco);
// A purchase item: SALDO_ATU moves only when `livro` is "Sim"; a new day row is marked blank then and "N"
// otherwise; an existing day row keeps its mark.
void AtualizaEstoqueCompra(const QString& sinal, const QString& operacao, const QString& livro,
                           const QDate& data, const QString& produto, double quantidade, bde::Table& dias,
                           bde::Table& produtos);

} // namespace core
