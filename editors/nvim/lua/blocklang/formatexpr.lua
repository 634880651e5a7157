-- SPDX-License-Identifier: MIT
-- 'formatexpr' for Neovim 0.7, where vim.lsp.formatexpr() asks for the lines
-- of a gq range but the last (its range ends at the start of the last line);
-- this one asks for the whole of the last line, as Neovim 0.8 and later do.
-- Set by plugin/blocklang.lua as v:lua.require'blocklang.formatexpr'().
return function()
  if vim.tbl_contains({ 'i', 'R', 'ic', 'ix' }, vim.fn.mode()) then
    return 1  -- past 'textwidth' while typing: Vim's own formatting
  end
  local first = vim.v.lnum
  local last = first + vim.v.count - 1
  local params = {
    textDocument = vim.lsp.util.make_text_document_params(),
    range = { start = { line = first - 1, character = 0 }, ['end'] = { line = last, character = 0 } },
    options = vim.lsp.util.make_formatting_params().options,
  }
  local replies = vim.lsp.buf_request_sync(0, 'textDocument/rangeFormatting', params, 5000)
  for id, reply in pairs(replies or {}) do
    local client = vim.lsp.get_client_by_id(id)
    if reply.result and client and client.name == 'blocklang' then
      vim.lsp.util.apply_text_edits(reply.result, 0, client.offset_encoding)
    end
  end
  return 0
end
