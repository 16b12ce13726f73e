// scripts/serve-web on a free port of 127.0.0.1, for the browser tests and the load figures.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const serveWebPath = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-web');

// The running server and the port it said it listens on.
export async function startServeWeb() {
  const server = spawn(serveWebPath, ['0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (data) => {
      said += data;
      const match = /127\.0\.0\.1:(\d+)/.exec(said);
      if (match) resolve(match[1]);
    });
    server.on('exit', () => reject(new Error('serve-web ended: ' + said)));
  });
  return { server, port };
}
