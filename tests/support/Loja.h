#pragma once
// A shop's people at the real program (Programa): the owner setting up a new shop through the registers
// and the parameters, the cashier selling on the counter screen, the readings at the end of the day. Each
// step waits for what the screen should show next; what came instead (a box nobody expected, the focus
// elsewhere) is noted in `problemas` and answered, and the day goes on, so one run tells every problem.
#include "Programa.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace testsupport {

// What a modal box says: its message, or its labels' texts.
QString TextoDaCaixa(const QJsonObject& modal);

class Operador {
public:
    explicit Operador(Programa& p) : programa(p) {}

    Programa& programa;
    QStringList problemas;
    // What is being done, before each problem noted.
    QString etapa;
    // When set, a picture of the screen is kept there for each problem.
    QString pastaFotos;
    // Set when a wait ran out: the screen is not where the day expects it, so the steps that follow
    // return at once instead of each waiting out its own time.
    bool perdido = false;

    void nota(const QString& problema);
    // Until the focus is on the control `nome` with no box open; a box in the way is noted and answered.
    bool foco(const QString& nome, int ms = 15000);
    // Until a box with `trecho` is open, then clicks its `botao`; any other box is noted and answered.
    bool caixa(const QString& trecho, const QString& botao = QStringLiteral("OK"), int ms = 15000);
    // Until the screen (form) `tela` is the active one of the work area, with no box open.
    bool tela(const QString& tela, int ms = 15000);
    // Until no box is open; each one open is noted and answered.
    void semCaixas(int ms = 300);
    void teclas(const QString& s) { programa.teclas(s); }
    void clica(const QString& s) { programa.clica(s); }
    // Clicks a control and types into it (a field reached by the mouse).
    void preenche(const QString& campo, const QString& texto);

private:
    void respondeInesperada(const QJsonObject& modal);
};

// ---- a shop's folder

// A set-up shop's folder copied whole into another (the copy a test works on).
bool CopiaPasta(const QString& de, const QString& para);
// One query on the database of the shop at `raiz`, the program closed; each row its fields' texts, trimmed,
// joined by "|".
QStringList ConsultaDaLoja(const QString& raiz, const QString& sql);

// ---- the program

// The real program's runs on one shop's folder, each logged in as the shop's user, and what went wrong in
// any of them (a start that failed, a screen not where a run expected it, what the program reported).
class Sessoes {
public:
    // `executavel` and `plugins` as Programa takes them.
    Sessoes(QString executavel, QString plugins, QString usuario, QString senha)
        : m_executavel(std::move(executavel)), m_plugins(std::move(plugins)), m_usuario(std::move(usuario)),
          m_senha(std::move(senha)) {}
    // The program started on `raiz` and logged in; `op` is the new run's operator, noting its `etapa`.
    std::unique_ptr<Programa> inicia(const QString& raiz, Operador*& op, const QString& etapa);
    // "Sair" of the run, its errors kept.
    void termina(std::unique_ptr<Programa>& p, Operador& op);
    // Problems met outside the operators' steps (a killed run's errors).
    void anota(const QStringList& problemas) { m_problemas << problemas; }
    QStringList problemas() const;

private:
    QString m_executavel, m_plugins, m_usuario, m_senha;
    QStringList m_problemas;
    std::vector<std::unique_ptr<Operador>> m_operadores;
};

// The first start of a new root: the firm, the first user and (when given) the fiscal printer model and its
// port ("COM1".."COM4") chosen from their lists, then the login.
bool PrimeiroAcesso(Operador& op, const QString& firma, const QString& usuario, const QString& senha,
                    const QString& impressora = {}, const QString& porta = {});
bool Entra(Operador& op, const QString& usuario, const QString& senha);
// "Sair" of the main menu, confirmed; waits for the program to end.
bool SaiDoPrograma(Operador& op);

// ---- a new shop, through its registers

// A register's "Incluir" with the code typed; the maintenance page takes the focus at `primeiro`.
bool Incluir(Operador& op, const QString& codigo, const QString& primeiro);
// "Grava", back on the list with the focus on "Incluir".
void Grava(Operador& op);
// "Sair" of the screen `tela`, until it is gone.
void SaiDaTela(Operador& op, const QString& tela);

struct ProdutoLoja {
    QString codigo, nome, unidade, preco, tributo; // tributo: the caption chosen, "Tributado", "Isento"...
    QString icms;
    QString grupo = QStringLiteral("1"), fornecedor = QStringLiteral("1");
    QString ativo = {}; // "Ativo/Inativo": "I" marks an inactive product
    QString prazo = {}; // "Preço Venda 2", when typed
    QString situacao = {}; // "Sit. Tributária" (the Urano printer's rate code), when typed
};
// The shop every end-to-end day uses (the counter's cash account and history come with the first start): a
// product group and a supplier, the products, a seller, a customer, a payment form in three terms (0, 30 and
// 60 days), the firm's state in the parameters, the full counter screen and the mapa resumo before each
// reduction in the system adjustments, the fiscal printer on `porta` in "Configura Porta" (empty: the port
// chosen at the first start kept). The user must be allowed to change prices
// (setting Acesso/UsuariosPrivilegiados).
const QList<ProdutoLoja>& ProdutosDaLoja();
void CadastraLoja(Operador& op, const QString& porta = QStringLiteral("COM1"));
// One product typed on the open product register, from "Incluir" to "Grava".
void CadastraProduto(Operador& op, const ProdutoLoja& produto);
// "Cadastros > Referenciais > Tipos de Pagamento": the type an order must carry, which a new shop lacks.
void CadastraTipoDePagamento(Operador& op, const QString& tipo);
// "Financeiro > Contas a Receber": a title typed whole (dates and value), with no sale behind it.
void TituloAReceber(Operador& op, const QString& nota, const QString& cliente, const QString& documento,
                    const QDate& emissao, const QDate& vencto, const QString& valor);
// The fiscal printer model in the parameters.
void EscolheImpressora(Operador& op, const QString& modelo);
// The shop's scale ("Tipo de Balança" in the parameters) and its barcodes read at the counter (the
// adjustments' "C/ Balança").
void EscolheBalanca(Operador& op, const QString& balanca);
// "Estoque Negativo" "Sim" in the parameters: the new shop's products, which have no stock yet, can be sold.
void PermiteEstoqueNegativo(Operador& op);
// Choices clicked in the system adjustments, each as "caption/choice" ("Avisar Débito Cliente/Verdadeiro").
void MarcaAjustes(Operador& op, const QStringList& escolhas);
// The edition ("Versões") in the system adjustments, whose counter screen the "Cupom" button then opens.
void EscolheEdicao(Operador& op, const QString& edicao);

// ---- the counter screen (the full one), as the cashier works it

class Balcao {
public:
    // `tela`: the form the main form's "Cupom" button opens (an edition's screen when the adjustments name
    // one).
    explicit Balcao(Operador& op, const QString& tela = QStringLiteral("Venda_balcao")) : m_op(op), m_tela(tela) {}
    // The "Cupom" button of the main form; the screen idle, ready for F5 (the focus on `foco`: on
    // "Edit_Produto" when a coupon resumes).
    bool abreTela(const QString& foco = QStringLiteral("Bbtn_abrir"));
    // F5 (a click on "&Abrir" on the Pelt screen): a coupon opened.
    bool abreCupom();
    // The product, its offered price and the quantity, then "Registra".
    bool item(const QString& codigo, const QString& quantidade);
    // The same keys as far as the screen lets them go (`preco` typed over the offered price, empty keeps it),
    // what comes after "Registra" (a refusal, the product field again) left to the caller: false when the
    // price field never came.
    bool digitaItem(const QString& codigo, const QString& preco, const QString& quantidade);
    // "Cancela Itens" with the item number; `recusa`: the printer cannot, and the box saying so is expected.
    bool cancelaItem(int numero, const QString& recusa = {});
    // "Cancela Venda" of the open coupon, by its letter.
    bool cancelaVenda();
    // F3 (Enter on the Pelt screen) on the empty product: the closing page, its focus on the discount
    // percent.
    bool paginaFechamento();
    struct Fechamento {
        QString descontoPerc = {}; // empty: none
        QString pago = {};         // empty: the total offered
        QString cliente = {};      // empty: none
        QString avisoCliente = {}; // the box the customer brings (its debt), when one is expected
        QString vendedor = QStringLiteral("1");
        QString formaPagamento = {}; // empty: cash
        // A printer that takes no discount: the box refusing the closing (part of its text), after which the
        // cashier, the cursor put in "Desconto %", types 0 there, the amount paid again and finishes.
        QString recusaDesconto = {};
    };
    // The closing page passed with Enter (no discount or surcharge, the total paid), the customer `cliente`,
    // the seller "1" and the payment form `forma` typed: its installments made, the focus in their grid.
    bool parcelas(const QString& cliente, const QString& forma);
    // The closing page filled in as the cashier types it, then "Finalizar Cupom"; the screen idle again.
    bool fecha(const Fechamento& f);
    // The screen's "Sair", by its letter.
    bool sai();
    QString cupomNaTela();
    int itensNaTela();

private:
    Operador& m_op;
    QString m_tela;
};

// "Configura Impressora Fiscal": the readings X and Z (the mapa resumo is written before the Z when the
// adjustments ask for it).
bool LeituraX(Operador& op);
bool ReducaoZ(Operador& op);

} // namespace testsupport
