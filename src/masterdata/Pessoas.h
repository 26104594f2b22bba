#pragma once
// What the registers of people and firms share: the fields' masks and the checks of state and tax numbers.
namespace bde {
class Table;
}

namespace masterdata {

class TCadastro;

// The masks of state, CEP, CNPJ and CPF, wherever the table has the field.
void MascarasDePessoa(bde::Table& t);
// State and CNPJ checked on leaving their fields, and the CPF too when asked.
void ConfereDocumentos(TCadastro& tela, bool cpf);

} // namespace masterdata
