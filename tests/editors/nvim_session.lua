-- SPDX-License-Identifier: MIT
-- nvim --headless -u NONE -i NONE -n --cmd 'set runtimepath^=EDITORS_NVIM'
--   --cmd 'runtime! plugin/blocklang.lua' -c 'luafile nvim_session.lua'
--   SOURCE LINE COLUMN OUT
--
-- Neovim opens SOURCE, and the plugin starts the server for it. Once the
-- diagnostics have come, writes each error and warning as "LINE:COLUMN TYPE
-- MESSAGE", as the Vim quickfix check does, then the hover at LINE and
-- COLUMN on a line "hover: TEXT" with its line breaks as " | ", then stops
-- the client and quits; a failure quits with status 1.
local source, line, column, out = unpack(vim.fn.argv())

local function fail(message)
  io.stderr:write('nvim session: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local buffer = vim.fn.bufnr(source)
if vim.bo[buffer].filetype ~= 'blocklang' then
  fail(source .. ' has file type "' .. vim.bo[buffer].filetype .. '"')
end
if not vim.wait(30000, function() return #vim.diagnostic.get(buffer) > 0 end, 20) then
  fail('no diagnostics')
end

local lines = {}
local types = { [vim.diagnostic.severity.ERROR] = 'e', [vim.diagnostic.severity.WARN] = 'w' }
local diagnostics = vim.diagnostic.get(buffer)
table.sort(diagnostics, function(a, b)
  return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col)
end)
for _, diagnostic in ipairs(diagnostics) do
  local type = types[diagnostic.severity]
  if type then
    table.insert(lines, string.format('%d:%d %s %s', diagnostic.lnum + 1, diagnostic.col + 1,
                                      type, diagnostic.message))
  end
end

vim.api.nvim_win_set_cursor(0, { tonumber(line), tonumber(column) - 1 })
local replies = vim.lsp.buf_request_sync(buffer, 'textDocument/hover',
                                         vim.lsp.util.make_position_params(), 10000)
local hover = nil
for _, reply in pairs(replies or {}) do
  if reply.result and reply.result.contents then
    local text = vim.lsp.util.convert_input_to_markdown_lines(reply.result.contents)
    hover = table.concat(text, ' | ')
  end
end
if not hover then
  fail('no hover')
end
table.insert(lines, 'hover: ' .. hover)

vim.fn.writefile(lines, out)
for _, client in pairs(vim.lsp.get_active_clients()) do
  client.stop()
end
vim.wait(5000, function() return #vim.lsp.get_active_clients() == 0 end, 20)
vim.cmd('qall!')
